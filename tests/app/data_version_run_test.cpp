// The built program started on a data file whose recorded version cannot be read: it
// refuses the file with a word of which file and of the backup, and leaves it as it was.
// A conversion from the oldest version would run every step again over current data.

#include "app_fixture.h"
#include "program_run.h"

#include "platform/db/dao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using testsupport::ProgramRun;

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

class DataVersionRunTest : public testsupport::ProgramFolderTest {};

TEST_F(DataVersionRunTest, AnUnreadableVersionIsRefusedAndTheFileKept)
{
    const struct {
        const char *name;
        const char *value;  // SQL
        const char *reason;
    } cases[] = {
        {"null", "NULL", "sloupec Verze tabulky S_Param je prázdný"},
        {"empty", "''", "sloupec Verze tabulky S_Param je prázdný"},
        {"word", "'abc'", "sloupec Verze tabulky S_Param obsahuje „abc“, to není číslo verze"},
        {"dotted", "'x.y'", "sloupec Verze tabulky S_Param obsahuje „x.y“, to není číslo verze"},
        {"small", "'57'", "sloupec Verze tabulky S_Param obsahuje „57“, to není číslo verze"},
    };
    struct Start {
        QString folder;
        QByteArray before;
        std::unique_ptr<ProgramRun> run;
    };
    std::vector<Start> starts;
    for (const auto &c : cases) {
        const QString program = folder().path() + QLatin1String(c.name) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(program));
        QFile(program + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), program + QStringLiteral("ZuqData.upg")));
        const QString data = program + QStringLiteral("ZuqData.mdb");
        ASSERT_TRUE(QFile::copy(program + QStringLiteral("ZuqData.upg"), data));
        QFile::setPermissions(data, QFile::permissions(data) | QFile::WriteOwner);
        {
            auto ws = platform::db::Workspace::create();
            auto db = ws->OpenDatabase(data);
            db->Execute(QStringLiteral("UPDATE S_Param SET Verze = ") + QLatin1String(c.value), platform::db::dbFailOnError);
            db->Close();
            ws->Close();
        }
        starts.push_back({program, sha256(data),
                          std::make_unique<ProgramRun>(QStringLiteral(TARVOLIN_PROGRAM_DIR "/Tarvolin"), folder().path(),
                                                       QLatin1String(c.name), program,
                                                       QStringList{QStringLiteral("input PC1"), QStringLiteral("start"),
                                                                   QStringLiteral("quit")})});
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        const auto &c = cases[i];
        Start &s = starts[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s.run->endsCleanly());
        const QString data = s.folder + QStringLiteral("ZuqData.mdb");
        // the log gives the message's line breaks as " | "
        EXPECT_TRUE(s.run->logText().contains(QStringLiteral("msgbox Verzi dat souboru ") + data + QStringLiteral(" nelze přečíst (") +
                                              QString::fromUtf8(c.reason) +
                                              QStringLiteral("). | Obnovte data ze zálohy: spusťte program se stisknutou "
                                                             "klávesou Ctrl a potvrďte obnovu dat ze zálohy. | Program bude ukončen.")))
            << s.run->logText().toStdString();
        EXPECT_FALSE(s.run->hasLine(QStringLiteral("ready")));
        EXPECT_FALSE(readText(s.folder + QStringLiteral("Vypis.log")).contains(QStringLiteral("Převod dat")));
        EXPECT_EQ(sha256(data), s.before);
    }
}

} // namespace
