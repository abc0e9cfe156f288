// Two stations writing at once, each a process of its own on one data file: every save
// waits for the other's write instead of being refused, and a station killed inside its
// transaction holds the other up no longer than the wait.

#include "app_fixture.h"

#include "rules/modMain_locks.h"
#include "common/modRegistry.h"
#include "rules/invoiceIssue.h"
#include "rules/invoicePayments.h"
#include "organisations/modOrganizace.h"
#include "settings/modNastav.h"
#include "rules/modStockLedger.h"
#include "warehouse/priceListItem.h"

#include "platform/db/jetsql.h"

#include <QDate>
#include <cstdio>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;
using platform::db::dbFailOnError;

namespace {

constexpr int kEach = 50;

// One save of a writer family: station 0 or 1, its i-th save; true when it was written
// without a word to the user.
using Save = std::function<bool(int station, int i)>;

class StationsWritersTest : public testsupport::ProgramFolderTest {
protected:
    bool inMemory() const override { return true; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        file = folder().file(QStringLiteral("ZuqData.mdb"));
        makeDataFile(file);
    }
    void exec(const QString &sql)
    {
        auto ws = platform::db::Workspace::create();
        ws->OpenDatabase(file)->Execute(sql, dbFailOnError);
    }
    double number(const QString &sql) { return peek(file, sql).toDouble(); }

    // Both stations save kEach times at once; the failures (refused saves and message
    // boxes) of each, or -1 when its process did not end by itself.
    std::array<int, 2> runBoth(const Save &save)
    {
        int go[2];
        EXPECT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int station = 0; station < 2; ++station) {
            children[station] = ::fork();
            if (children[station] == 0) {
                ::close(go[1]);
                int failures = 0;
                try {
                    testsupport::ScriptedServices services;
                    Station me(file, QStringLiteral("PC%1").arg(station + 1), QStringLiteral("u%1").arg(station + 1));
                    me.registerStation();
                    char c = 0;
                    if (::read(go[0], &c, 1) != 1)
                        ::_exit(255);
                    as(me, [&] {
                        for (int i = 0; i < kEach; ++i)
                            if (!save(station, i))
                                ++failures;
                    });
                    failures += int(services.msgBoxes.size());
                    for (const auto &m : services.msgBoxes)
                        std::fprintf(stderr, "station %d told: %s\n", station + 1, m.text.toUtf8().constData());
                } catch (...) {
                    failures = 254;
                }
                ::_exit(std::min(failures, 250));
            }
        }
        ::close(go[0]);
        const char start[2] = {1, 1};
        EXPECT_EQ(::write(go[1], start, 2), 2);
        ::close(go[1]);
        std::array<int, 2> out{-1, -1};
        for (int station = 0; station < 2; ++station) {
            int status = 0;
            ::waitpid(children[station], &status, 0);
            if (WIFEXITED(status))
                out[size_t(station)] = WEXITSTATUS(status);
        }
        return out;
    }

    QString file;
};

// The engine's own check of the whole file, on a connection outside the program's.
QString integrity(const QString &file)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    platform::db::registerJetFunctions(raw);  // the text columns' collation
    sqlite3_busy_timeout(raw, 10000);
    sqlite3_stmt *st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return out;
}

// A new issued invoice: its number drawn, its head written, then issued from the series.
bool newIssuedInvoice(int station, int i)
{
    const qint32 inter = modMain::NextCounterValue(QStringLiteral("Inter"));
    if (inter == 0)
        return false;
    modMain::gDatabase->Execute(QStringLiteral("Insert into F_VyfA (Inter, Smer, DruhFa, FaRada, Kc, Rok, Pozn) values (%1, 'V', 'F', 'Kancelář', 100, %2, 'S%3-%4')")
                                    .arg(inter)
                                    .arg(QDate::currentDate().year())
                                    .arg(station)
                                    .arg(i),
                                dbFailOnError);
    return invoiceIssue::issue(QStringLiteral("V"), QStringLiteral("Kancelář"), inter, QDate::currentDate().year()).status ==
           invoiceIssue::Result::Issued;
}

} // namespace

TEST_F(StationsWritersTest, EveryWriterFamilySavesAtOnceWithoutARefusal)
{
    using namespace modStockLedger;
    const modStockLedger::StockHead head{QDate::currentDate(), {}, {}, QStringLiteral("sklad")};
    struct Family {
        const char *name;
        std::function<void()> prepare;
        Save save;
        std::function<void()> check;
    };
    const Family families[] = {
        {"organisation save", [] {},
         [](int station, int i) {
             modOrganizace::OrganisationRecord rec;
             rec.ico = QStringLiteral("%1%2").arg(station + 1).arg(i, 7, 10, QLatin1Char('0'));
             rec.nazev = QStringLiteral("Firma ") + rec.ico;
             rec.ucet = QStringLiteral("123");
             rec.kodB = QStringLiteral("0100");
             return modOrganizace::SaveOrganisation(rec, QString(), true, true, QStringLiteral("test")).status ==
                    modOrganizace::SaveStatus::Saved;
         },
         [&] {
             EXPECT_EQ(number(QStringLiteral("select count(*) from F_Organ")), 2 * kEach);
             EXPECT_EQ(number(QStringLiteral("select count(*) from F_OrganUcty")), 2 * kEach);
         }},
        {"price-list item save", [] {},
         [](int station, int i) {
             QStringList values;
             for (int c = 0; c < pricelist::kColumnCount; ++c)
                 values << QString();
             values[pricelist::cIdent] = QStringLiteral("P%1-%2").arg(station + 1).arg(i);
             values[pricelist::cNazev] = QStringLiteral("Zboží");
             values[pricelist::cCenaS] = QStringLiteral("10,50");
             return pricelist::WriteItem(values, pricelist::NewItem, QString(), false, true).status == pricelist::Write::Written;
         },
         [&] { EXPECT_EQ(number(QStringLiteral("select count(*) from M_Cenik where CenaS=10.5")), 2 * kEach); }},
        {"stock receipt and issue", [&] { exec(QStringLiteral("Insert into M_Cenik (Ident, Nazev, MJ) values ('S', 'Šroub', 'ks')")); },
         [head](int, int) {
             const std::vector<StockLine> in{StockLine{QStringLiteral("S"), 2, 10, std::nullopt, QStringLiteral("ks")}};
             const std::vector<StockLine> out{StockLine{QStringLiteral("S"), 1, 0, std::nullopt, QStringLiteral("ks")}};
             for (const PostResult &r : {postReceipt(head, in), postIssue(head, out)})
                 if (!r.ok()) {
                     std::fprintf(stderr, "stock: %d %s\n", int(r.status), r.error.toUtf8().constData());
                     return false;
                 }
             return true;
         },
         [&] {
             EXPECT_EQ(number(QStringLiteral("select ZasobaMJ from M_SkladA where Ident='S'")), 2 * kEach);
             EXPECT_EQ(number(QStringLiteral("select sum(ZasobaMJ) from M_SkladB where Ident='S'")), 2 * kEach);
             EXPECT_EQ(number(QStringLiteral("select count(*) from M_PohybA")), 4 * kEach);
         }},
        {"payment of an invoice",
         [&] {
             for (int k = 0; k < 2 * kEach; ++k)
                 exec(QStringLiteral("Insert into F_VyfA (Inter, Smer, DruhFa, Kc, ZalohaKc, Zaplaceno, Rok) values (%1, 'V', 'F', 100, 0, 0, 2026)").arg(5000 + k));
         },
         [](int station, int i) {
             QString error;
             return invoicePayments::writeFirstPayment(5000 + station * kEach + i, 100, QDate::currentDate(), QStringLiteral("platba"), error) ==
                    invoicePayments::WriteResult::Written;
         },
         [&] { EXPECT_EQ(number(QStringLiteral("select count(*) from F_VyfA where Inter>=5000 and Zaplaceno=100")), 2 * kEach); }},
        {"settings save while the other station issues invoices",
         [&] {
             exec(QStringLiteral("Insert into S_FaRady (NazevRady, Cislo, Prefix, TypFa, Splatnost, Tridit, Skupina, Zakaz) "
                                 "values ('Kancelář', 1, '', 'Z', 14, 1, 'Kancelář', 'A')"));
             exec(QStringLiteral("Insert into S_SkupinyRad (Typ, Skupina, JednotnyPrefix, JednotneCislo) values ('V', 'Kancelář', '', 0)"));
         },
         [](int station, int i) {
             if (station == 1)
                 return newIssuedInvoice(station, i);
             // The start-up makes the installation's key, which the settings save writes under.
             if (i == 0)
                 modRegistry::CreateRegistryKey(QString(), platform::Variant(QString()));
             auto &db = *modMain::gDatabase;
             modNastav::CreateWorkingCopies(db);
             const modNastav::LoadedCounters counters = modNastav::ReadCounters(db);
             const modNastav::SettingsForm loaded = modNastav::LoadSettings(db);
             modNastav::SettingsForm now = loaded;
             now.chkOddelTisice = i % 2 == 0;
             QString error;
             return modNastav::SaveSettings(db, *modMain::gWorkspace, now, loaded, counters, error) == modNastav::SaveResult::Saved;
         },
         [&] {
             EXPECT_EQ(number(QStringLiteral("select count(*) from F_VyfA where FaRada='Kancelář' and Faktura<>''")), kEach);
             EXPECT_EQ(number(QStringLiteral("select min(Val(Faktura)) from F_VyfA where FaRada='Kancelář'")), 1);
             EXPECT_EQ(number(QStringLiteral("select max(Val(Faktura)) from F_VyfA where FaRada='Kancelář'")), kEach);
             EXPECT_EQ(number(QStringLiteral("select Cislo from S_FaRady where NazevRady='Kancelář'")), kEach + 1);
         }},
    };
    for (const Family &f : families) {
        SCOPED_TRACE(f.name);
        f.prepare();
        const auto failures = runBoth(f.save);
        EXPECT_EQ(failures[0], 0);
        EXPECT_EQ(failures[1], 0);
        f.check();
        EXPECT_EQ(integrity(file), QStringLiteral("ok"));
    }
}

// A station killed while its transaction holds the file: the other's waiting save goes
// in once the kernel drops the dead one's lock, well within the wait, and the file is sound.
TEST_F(StationsWritersTest, AStationKilledInsideItsTransactionHoldsTheOtherUpOnlyUntilItDies)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        testsupport::ScriptedServices services;
        Station me(file, QStringLiteral("PC9"), QStringLiteral("k"));
        as(me, [&] {
            modMain::gWorkspace->BeginTrans();
            for (int i = 0; i < 50; ++i)
                modMain::gDatabase->Execute(QStringLiteral("Insert into F_Organ (ICO, Nazev) values ('9%1', 'Mrtvá')").arg(i, 7, 10, QLatin1Char('0')),
                                            dbFailOnError);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(2);
            ::pause();  // killed here, inside the transaction
        });
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);

    testsupport::ScriptedServices services;
    Station me(file, QStringLiteral("PC1"), QStringLiteral("jana"));
    const pid_t killer = ::fork();
    if (killer == 0) {
        ::usleep(1000000);
        ::kill(child, SIGKILL);
        ::_exit(0);
    }
    QElapsedTimer took;
    took.start();
    const auto saved = as(me, [] {
        modOrganizace::OrganisationRecord rec;
        rec.ico = QStringLiteral("12345678");
        rec.nazev = QStringLiteral("Živá");
        rec.ucet = QStringLiteral("1");
        rec.kodB = QStringLiteral("0100");
        return modOrganizace::SaveOrganisation(rec, QString(), true, true, QStringLiteral("test")).status;
    });
    const qint64 waited = took.elapsed();
    int status = 0;
    ::waitpid(killer, &status, 0);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(saved, modOrganizace::SaveStatus::Saved);
    EXPECT_TRUE(services.msgBoxes.empty());
    EXPECT_GE(waited, 900) << "it waited for the dying station";
    EXPECT_LT(waited, 4000);
    EXPECT_EQ(integrity(file), QStringLiteral("ok"));
    EXPECT_EQ(countRows(file, QStringLiteral("select * from F_Organ")), 1) << "nothing of the dead station's transaction";
}
