// The built program started on data files whose settings row records no version: a file
// whose tables are the oldest is converted from the oldest version, a newer one opens at
// the version its tables show without a conversion, one whose tables match no version is
// refused with a word of which file and of the backup, and left as it was. Recorded
// versions are read as they always were, and converted from.

#include "app_fixture.h"
#include "oldversion_fixture.h"
#include "program_run.h"

#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

using testsupport::ProgramRun;
using testsupport::Snapshot;

QByteArray sha256(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void execOn(const QString &path, const QStringList &statements)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->OpenDatabase(path);
    for (const QString &sql : statements)
        db->Execute(sql, platform::db::dbFailOnError);
    db->Close();
    ws->Close();
}

class DataVersionRunTest : public testsupport::ProgramFolderTest {};

enum class Tables { Oldest, Shipped, ShippedWithoutFourthLanguage };
enum class Outcome { ConvertedFromOldest, OpenedAsIs, ConvertedAsRecorded, Refused };

TEST_F(DataVersionRunTest, AFileWithoutAVersionIsReadByItsTables)
{
    const QString program = QString::fromLatin1(platform::kProgramVersion);
    const struct {
        const char *name;
        Tables tables;
        const char *value;  // SQL
        Outcome outcome;
        const char *read;  // in the log line, or the refusal's reason
    } cases[] = {
        {"oldest-empty", Tables::Oldest, "''", Outcome::ConvertedFromOldest, "sloupec Verze tabulky S_Param je prázdný"},
        {"oldest-null", Tables::Oldest, "Null", Outcome::ConvertedFromOldest, "sloupec Verze tabulky S_Param je prázdný"},
        {"oldest-57", Tables::Oldest, "'57'", Outcome::ConvertedFromOldest, "sloupec Verze tabulky S_Param obsahuje „57“"},
        {"oldest-100", Tables::Oldest, "'100'", Outcome::ConvertedFromOldest, "sloupec Verze tabulky S_Param obsahuje „100“"},
        {"oldest-1000", Tables::Oldest, "'1000'", Outcome::ConvertedFromOldest, "sloupec Verze tabulky S_Param obsahuje „1000“"},
        {"shipped-empty", Tables::Shipped, "''", Outcome::OpenedAsIs, "sloupec Verze tabulky S_Param je prázdný"},
        {"shipped-null", Tables::Shipped, "Null", Outcome::OpenedAsIs, "sloupec Verze tabulky S_Param je prázdný"},
        {"shipped-57", Tables::Shipped, "'57'", Outcome::OpenedAsIs, "sloupec Verze tabulky S_Param obsahuje „57“"},
        {"shipped-100", Tables::Shipped, "'100'", Outcome::OpenedAsIs, "sloupec Verze tabulky S_Param obsahuje „100“"},
        {"shipped-1000", Tables::Shipped, "'1000'", Outcome::OpenedAsIs, "sloupec Verze tabulky S_Param obsahuje „1000“"},
        {"shipped-abc", Tables::Shipped, "'abc'", Outcome::OpenedAsIs, "sloupec Verze tabulky S_Param obsahuje „abc“"},
        {"shipped-overflow", Tables::Shipped, "'99999999999.7.3'", Outcome::OpenedAsIs,
         "sloupec Verze tabulky S_Param obsahuje „99999999999.7.3“"},
        {"shipped-573", Tables::Shipped, "'573'", Outcome::ConvertedAsRecorded, "5.7.3"},
        {"shipped-6.40.0", Tables::Shipped, "'6.40.0'", Outcome::ConvertedAsRecorded, "6.40.0"},
        {"mismatch-abc", Tables::ShippedWithoutFourthLanguage, "'abc'", Outcome::Refused,
         "sloupec Verze tabulky S_Param obsahuje „abc“; tabulky souboru neodpovídají žádné verzi programu: "
         "je v nich S_FaRady (6.5), chybí F_Majitel4 (6.4)"},
    };
    struct Start {
        QString folder;
        QByteArray before;
        std::unique_ptr<ProgramRun> run;
    };
    auto makeFolder = [&](const QString &name) {
        const QString path = folder().path() + name + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(path));
        QFile(path + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), path + QStringLiteral("ZuqData.upg")));
        return path;
    };
    auto shipped = [](const QString &data) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), data));
        QFile::setPermissions(data, QFile::permissions(data) | QFile::WriteOwner);
    };
    auto start = [&](const QString &name, const QString &path) {
        return std::make_unique<ProgramRun>(QStringLiteral(TARVOLIN_PROGRAM_DIR "/Tarvolin"), folder().path(), name, path,
                                            QStringList{QStringLiteral("input PC1"), QStringLiteral("start"), QStringLiteral("quit")});
    };

    // The shipped file at the program's version, started as each below: the tables a start
    // that converts nothing leaves.
    const QString baseFolder = makeFolder(QStringLiteral("base"));
    shipped(baseFolder + QStringLiteral("ZuqData.mdb"));
    {
        auto base = start(QStringLiteral("base"), baseFolder);
        ASSERT_TRUE(base->endsCleanly());
        ASSERT_TRUE(base->hasLine(QStringLiteral("ready"))) << base->logText().toStdString();
    }
    const Snapshot opened = testsupport::snapshotOf(baseFolder + QStringLiteral("ZuqData.mdb"));

    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < std::size(cases); first += kAtOnce) {
        std::vector<Start> starts;
        for (size_t i = first; i < std::min(first + kAtOnce, std::size(cases)); ++i) {
            const auto &c = cases[i];
            const QString path = makeFolder(QLatin1String(c.name));
            const QString data = path + QStringLiteral("ZuqData.mdb");
            if (c.tables == Tables::Oldest) {
                testsupport::OldVersionFile file(data, QStringLiteral("7.7.3"), 0);
                file.exec(QStringLiteral("UPDATE S_Param SET Inter = 1, Faktura = 1"));
                file.insert(QStringLiteral("F_Majitel1"), {{QStringLiteral("ICO"), platform::Variant(QStringLiteral("12345678"))},
                                                           {QStringLiteral("Nazev"), platform::Variant(QStringLiteral("Moje firma s.r.o."))}});
            } else {
                shipped(data);
                if (c.tables == Tables::ShippedWithoutFourthLanguage)
                    execOn(data, {QStringLiteral("DROP TABLE F_Majitel4")});
            }
            // another program's value may be longer than the column
            testsupport::writeOutside(data, QStringLiteral("UPDATE S_Param SET Verze = ") + QLatin1String(c.value));
            starts.push_back({path, sha256(data), start(QLatin1String(c.name), path)});
        }
        for (size_t k = 0; k < starts.size(); ++k) {
            const auto &c = cases[first + k];
            Start &s = starts[k];
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(s.run->endsCleanly());
            const QString data = s.folder + QStringLiteral("ZuqData.mdb");
            const QString log = readText(s.folder + QStringLiteral("Vypis.log"));
            const QString read = QString::fromUtf8(c.read);
            switch (c.outcome) {
            case Outcome::ConvertedFromOldest:
                EXPECT_TRUE(s.run->hasLine(QStringLiteral("ready"))) << s.run->logText().toStdString();
                if (!s.run->hasLine(QStringLiteral("ready")))
                    break;  // the file's tables are as old as before
                EXPECT_TRUE(log.contains(QStringLiteral("Verze dat: ") + read + QStringLiteral(", podle tabulek souboru použita verze 1.0.0")))
                    << log.toStdString();
                EXPECT_TRUE(log.contains(QStringLiteral("Převod dat. Verze dat: 1.0.0  Verze programu: ") + program));
                EXPECT_TRUE(log.contains(QStringLiteral("Verze nižší než 5.7.0")));
                EXPECT_EQ(apptest::peek(data, QStringLiteral("SELECT Verze FROM S_Param")), program);
                EXPECT_EQ(apptest::peek(data, QStringLiteral("SELECT Nazev FROM F_Majitel4")), QStringLiteral("Moje firma s.r.o."));
                EXPECT_EQ(apptest::countRows(data, QStringLiteral("SELECT * FROM F_Majitel4")), 1);
                break;
            case Outcome::OpenedAsIs: {
                EXPECT_TRUE(s.run->hasLine(QStringLiteral("ready"))) << s.run->logText().toStdString();
                if (!s.run->hasLine(QStringLiteral("ready")))
                    break;
                EXPECT_TRUE(log.contains(QStringLiteral("Verze dat: ") + read + QStringLiteral(", podle tabulek souboru použita verze 7.7.0")))
                    << log.toStdString();
                EXPECT_FALSE(log.contains(QStringLiteral("Převod dat"))) << log.toStdString();
                // Every table as the start at the program's version leaves it, the settings
                // row's value aside.
                execOn(data, {QStringLiteral("UPDATE S_Param SET Verze = ") + modMain::ToSqlLiteral(platform::Variant(program))});
                EXPECT_EQ(testsupport::snapshotOf(data), opened);
                EXPECT_EQ(apptest::countRows(data, QStringLiteral("SELECT * FROM F_Majitel4")), 1);
                break;
            }
            case Outcome::ConvertedAsRecorded:
                // Read as it always was; how the conversion from there goes is not this test's.
                EXPECT_TRUE(log.contains(QStringLiteral("Převod dat. Verze dat: ") + read + QStringLiteral("  Verze programu: ") + program))
                    << log.toStdString();
                EXPECT_FALSE(log.contains(QStringLiteral("podle tabulek souboru")));
                break;
            case Outcome::Refused:
                // the log gives the message's line breaks as " | "
                EXPECT_TRUE(s.run->logText().contains(QStringLiteral("msgbox Verzi dat souboru ") + data + QStringLiteral(" nelze přečíst (") +
                                                      read +
                                                      QStringLiteral("). | Obnovte data ze zálohy: spusťte program se stisknutou "
                                                                     "klávesou Ctrl a potvrďte obnovu dat ze zálohy. | Program bude ukončen.")))
                    << s.run->logText().toStdString();
                EXPECT_FALSE(s.run->hasLine(QStringLiteral("ready")));
                EXPECT_FALSE(log.contains(QStringLiteral("Převod dat")));
                EXPECT_EQ(sha256(data), s.before);
                break;
            }
        }
    }
}

} // namespace
