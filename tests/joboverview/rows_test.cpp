#include "joboverview_fixture.h"

using joboverview::OverviewRow;

namespace {

const QString kEur = QStringLiteral("'EUR'");
const QString kCzk = QStringLiteral("'Kč'");
const QString kOne = QStringLiteral("1");

std::vector<OverviewRow> rowsOf(const std::vector<OverviewRow> &all, qint32 job)
{
    std::vector<OverviewRow> out;
    for (const OverviewRow &r : all)
        if (r.zakInter == job)
            out.push_back(r);
    return out;
}

} // namespace

TEST_F(JobOverviewTest, OrdersOfAJob)
{
    job(1);                                                    // no order
    job(2, "1210", "210", "25", kEur);                         // one order in its currency
    order(21, "1210", "210", "25", kEur);
    link(0, 0, 21, 2);
    job(3, "12100", "2100", kOne, kCzk);                       // two orders, EUR and Kč
    order(31, "1210", "210", "25", kEur);
    order(32, "12100", "2100", kOne, kCzk);
    link(0, 0, 31, 3);
    link(0, 0, 32, 3);
    job(4);                                                    // one order held by two links
    order(41, "605", "105", kOne, kCzk);
    link(0, 0, 41, 4);
    link(0, 0, 41, 4);
    job(5);                                                    // a link to an order gone
    link(0, 0, 999, 5);
    job(6, "1210", "210", "25", kEur);                         // EUR job, one order in USD
    order(61, "121", "21", "20", QStringLiteral("'USD'"));
    link(0, 0, 61, 6);
    head(1, 71, QStringLiteral("''"), QStringLiteral("'71'"), "100", "0", kOne, kCzk);  // no series
    job(7);
    link(0, 0, 71, 7);

    const auto rows = build().rows;
    const QStringList cols = {"Objednavka", "ObjKc", "ObjCizi", "ObjMena", "ObjKurz", "Dodavatel", "ObjInter", "SumObj", "SumObjCizi"};
    EXPECT_EQ(cells(rowsOf(rows, 1), cols), ":0:0::0::0:0:0");
    EXPECT_EQ(cells(rowsOf(rows, 2), cols), "O/21:25000:1000:EUR:0:Dopravce:21:25000:1000");
    EXPECT_EQ(cells(rowsOf(rows, 3), cols),
              "O/31:25000:1000:EUR:25:Dopravce:31:35000:35000|O/32:10000:10000:Kč:1:Dopravce:32:35000:35000");
    EXPECT_EQ(cells(rowsOf(rows, 4), cols), "O/41:500:500:Kč:0:Dopravce:41:500:500");
    EXPECT_EQ(cells(rowsOf(rows, 5), cols), ":0:0::0::0:0:0");
    EXPECT_EQ(cells(rowsOf(rows, 7), {"Objednavka"}), "/71");

    // Job against orders: in the job's currency only where its one order shares it.
    const QStringList margins = {"ZakKc", "ZakCizi", "ZakMena", "RozdilKc", "RozdilCizi"};
    EXPECT_EQ(cells(rowsOf(rows, 1), margins), "1000:1000:Kč:1000:1000");
    EXPECT_EQ(cells(rowsOf(rows, 2), margins), "25000:1000:EUR:0:0");
    EXPECT_EQ(cells(rowsOf(rows, 3), margins), "10000:10000:Kč:-25000:-25000|10000:10000:Kč:-25000:-25000");
    EXPECT_EQ(cells(rowsOf(rows, 6), margins), "25000:1000:EUR:23000:23000");
}

TEST_F(JobOverviewTest, JobsListed)
{
    job(1);
    job(2, "1210", "210", "25", kEur);
    job(3, "500", "0", "2", QStringLiteral("null"));  // no currency: a domestic job
    head(0, 4, QStringLiteral("'Z'"), QStringLiteral("''"), "1", "0", kOne, kCzk);       // no number
    head(1, 5, QStringLiteral("'Z'"), QStringLiteral("'5'"), "1", "0", kOne, kCzk);      // an order
    head(0, 6, QStringLiteral("null"), QStringLiteral("'6'"), "1", "0", kOne, kCzk);     // no series
    head(0, 7, QStringLiteral("'Y'"), QStringLiteral("'7'"), "1", "0", kOne, kCzk);
    head(0, 8, QStringLiteral("'Z'"), QStringLiteral("'8'"), "1", "0", kOne, kCzk,
         QStringLiteral("#7/1/2025#"), QStringLiteral("'") + QString(60, QChar(u'Ž')) + QStringLiteral("'"));

    // Domestic jobs first, then the others.
    EXPECT_EQ(cells(build().rows, {"ZakInter", "Zakazka", "ZakKc", "ZakCizi", "ZakMena"}),
              "1:Z/1:1000:1000:Kč|3:Z/3:500:500:Kč|6:<null>:1:1:Kč|7:Y/7:1:1:Kč|8:Z/8:1:1:Kč|2:Z/2:25000:1000:EUR");
    EXPECT_EQ(cells(build(QStringLiteral(" and year(termin)=2025")).rows, {"ZakInter", "Odberatel"}),
              "8:" + QString(60, QChar(u'Ž')).toStdString());

    // A denied series is left out for that login alone.
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('petr', 'za.Z')"));
    EXPECT_EQ(cells(build().rows, {"ZakInter"}), "7");
    modMain::gUserLogin = QStringLiteral("jana");
    EXPECT_EQ(cells(build().rows, {"ZakInter"}), "1|3|6|7|8|2");
}

TEST_F(JobOverviewTest, ReceivedInvoicesOfAnOrder)
{
    job(1);                                      // order without invoices
    order(11, "12100", "2100", kOne, kCzk);
    link(0, 0, 11, 1);
    job(2);                                      // advance and final invoice
    order(21, "12100", "2100", kOne, kCzk);
    link(0, 0, 21, 2);
    invoice(201, "P", "'Z'", "12100", "2100", kOne, kCzk, "0", "12100");
    invoice(202, "P", "'F'", "12100", "2100", kOne, kCzk, "12100", "0");
    link(0, 201, 21, 0);
    link(0, 202, 21, 0);
    link(0, 202, 21, 0);                         // held twice: shown once
    job(3);                                      // one foreign invoice, kind in lower case
    order(31, "121", "21", "25.5", kEur);
    link(0, 0, 31, 3);
    invoice(301, "P", "'z'", "121", "21", "25.5", kEur);
    link(0, 301, 31, 0);
    job(4);                                      // the order of job 3 also serves job 4
    link(0, 0, 31, 4);

    const auto rows = build().rows;
    const QStringList cols = {"Objednavka", "Dof", "DofKc", "DofCizi", "DofMena", "DofZaplacena", "DofInter", "DofDruh", "DofVS",
                              "SumObj", "SumDof"};
    EXPECT_EQ(cells(rowsOf(rows, 1), cols), "O/11::0:0::0:0:::10000:0");
    EXPECT_EQ(cells(rowsOf(rows, 2), cols),
              "O/21:F/201:0:0:Kč:1:201:Z:vs201:10000:10000|O/21:F/202:10000:10000:Kč:1:202:F:vs202:10000:10000");
    EXPECT_EQ(cells(rowsOf(rows, 3), cols), "O/31:F/301:2550:100:EUR:0:301:z:vs301:2550:2550");
    EXPECT_EQ(cells(rowsOf(rows, 4), cols), "O/31:F/301:2550:100:EUR:0:301:z:vs301:2550:2550");
}

TEST_F(JobOverviewTest, IssuedInvoicesAndMargins)
{
    struct Case {
        const char *what;
        std::vector<std::tuple<const char *, const char *, const char *, const char *>> invoices;  // kind, kc, kurz, currency
        const char *expected;  // Vyf, VyfInter, VyfKc, VyfCizi, VyfMena, VyfZaplacena, Pozn, VyfDruh, FRozdilKc, FRozdilCizi
        const char *byCurrency;
    };
    const std::vector<Case> cases = {
        {"none", {}, ":0:0:0::0:::0:0", ""},
        {"one in EUR", {{"F", "1210", "25", "EUR"}}, "F/1:1:25000:1000:EUR:0:pozn1:F:25000:25000", "EUR=1000"},
        {"one advance", {{"Z", "1210", "25", "EUR"}}, "F/1:1:0:0:EUR:0:pozn1:Z:0:0", ""},
        {"two in EUR", {{"F", "1210", "25", "EUR"}, {"F", "2420", "25", "EUR"}},
         "F/1, F/2ÿ:-1:80250:3210:EUR:0:::80250:80250", "EUR=3210"},
        {"EUR and Kč", {{"F", "1210", "25", "EUR"}, {"F", "1210", "1", "Kč"}},
         "F/1, F/2ÿ:-1:26000:26000:EUR, Kč:0:::26000:26000", "EUR=1000 Kč=1000"},
        {"EUR and a Kč advance", {{"F", "1210", "25", "EUR"}, {"Z", "1210", "1", "Kč"}},
         "F/1, F/2ÿ:-1:25000:25000:EUR, Kč:0:::25000:25000", "EUR=1000"},
        {"two advances", {{"Z", "1210", "25", "EUR"}, {"Z", "1210", "25", "EUR"}}, "F/1, F/2ÿ:-1:0:0:EUR:0:::0:0", ""},
        {"lower-case z", {{"z", "1210", "25", "EUR"}}, "F/1:1:25000:1000:EUR:0:pozn1:z:25000:25000", "EUR=1000"},
    };
    const QStringList cols = {"Vyf", "VyfInter", "VyfKc", "VyfCizi", "VyfMena", "VyfZaplacena", "Pozn", "VyfDruh", "FRozdilKc",
                              "FRozdilCizi"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("Delete * from F_ObjA"));
        exec(QStringLiteral("Delete * from F_VyfA"));
        exec(QStringLiteral("Delete * from S_Vazby"));
        job(1);
        int n = 0;
        for (const auto &[kind, kc, kurz, mena] : c.invoices) {
            ++n;
            invoice(n, "V", QStringLiteral("'%1'").arg(QLatin1String(kind)), QLatin1String(kc), QStringLiteral("210"),
                    QLatin1String(kurz), QStringLiteral("'%1'").arg(QString::fromUtf8(mena)));
            link(n, 0, 0, 1);
        }
        const auto built = build();
        EXPECT_EQ(cells(built.rows, cols), c.expected);
        QStringList sums;
        for (const auto &[key, value] : built.issuedByCurrency)
            sums << key.second + QLatin1Char('=') + value.toInvariantString();
        EXPECT_EQ(sums.join(QLatin1Char(' ')).toStdString(), c.byCurrency);
    }
}

TEST_F(JobOverviewTest, IssuedAgainstReceivedOnEveryRow)
{
    job(1);  // two orders with a received invoice each, one issued invoice
    order(11, "1210", "210", kOne, kCzk);
    order(12, "605", "105", kOne, kCzk);
    link(0, 0, 11, 1);
    link(0, 0, 12, 1);
    invoice(101, "P", "'F'", "1210", "210", kOne, kCzk);
    invoice(102, "P", "'F'", "121", "21", "25", kEur);
    link(0, 101, 11, 0);
    link(0, 102, 12, 0);
    invoice(103, "V", "'F'", "3630", "630", kOne, kCzk);
    link(103, 0, 0, 1);

    const auto rows = build().rows;
    // Kč received: issued minus received in Kč; EUR received: issued minus the job's received total.
    EXPECT_EQ(cells(rows, {"Dof", "Vyf", "VyfKc", "SumVyf", "SumDof", "FRozdilKc", "FRozdilCizi"}),
              "F/101:F/103:3000:3000:3500:-500:2000|F/102:F/103:3000:3000:3500:-500:-500");
}

TEST_F(JobOverviewTest, NullAmountsAddNothing)
{
    job(1, "null", "0");                                  // no amount
    job(2);
    order(21, "1210", "210", "null", kCzk);               // no rate
    order(22, "605", "105", kOne, kCzk);
    link(0, 0, 21, 2);
    link(0, 0, 22, 2);
    invoice(201, "P", "'F'", "1210", "null", kOne, kCzk); // no VAT amount
    invoice(202, "P", "'F'", "242", "42", kOne, kCzk);
    link(0, 201, 22, 0);
    link(0, 202, 22, 0);
    invoice(203, "V", "'F'", "1210", "210", "null", kCzk);
    link(203, 0, 0, 2);

    const auto rows = build().rows;
    EXPECT_EQ(cells(rowsOf(rows, 1), {"ZakKc", "ZakCizi", "RozdilKc", "RozdilCizi"}), "<null>:<null>:<null>:<null>");
    EXPECT_EQ(cells(rowsOf(rows, 2), {"Objednavka", "ObjKc", "ObjCizi", "SumObj", "Dof", "DofKc", "DofZaplacena", "SumDof", "VyfKc",
                                      "FRozdilKc"}),
              "O/21:<null>:1000:500::0:0:200:<null>:<null>|"
              "O/22:500:500:500:F/201:<null>:0:200:<null>:<null>|"
              "O/22:500:500:500:F/202:200:0:200:<null>:<null>");
}

TEST_F(JobOverviewTest, RatesAndThePaidTest)
{
    // 24.3 has no exact binary form: the Single read is 24.2999992370605...
    job(1, "1210", "210", "24.3", kEur);
    const struct {
        int inter;
        const char *paid;
        const char *expected;
    } paid[] = {{2, "1000", "1"}, {3, "999.99", "0"}, {4, "1000.01", "0"}};
    for (const auto &p : paid) {
        job(p.inter);
        invoice(p.inter * 10, "V", "'F'", "1000", "0", kOne, kCzk, "0", QLatin1String(p.paid));
        link(p.inter * 10, 0, 0, p.inter);
    }
    const auto rows = build().rows;
    EXPECT_EQ(cells(rowsOf(rows, 1), {"ZakKc", "ZakCizi"}), "24299.9992:1000");
    for (const auto &p : paid)
        EXPECT_EQ(cells(rowsOf(rows, p.inter), {"VyfZaplacena"}), p.expected) << p.paid;
}

TEST_F(JobOverviewTest, WrittenTableKeepsEveryValue)
{
    const QString longName = QString(60, QChar(u'Ř'));
    head(0, 1, QStringLiteral("'") + QString(30, QChar(u'A')) + QStringLiteral("'"), QStringLiteral("'") + QString(20, QChar(u'9')) +
                                                                                          QStringLiteral("'"),
         "1210", "210", kOne, kCzk, QStringLiteral("#6/15/2026#"), QStringLiteral("'") + longName + QStringLiteral("'"));
    exec(QStringLiteral("Update F_ObjA set Text1='%1' where inter=1").arg(QString(300, QChar(u'x'))));
    for (int i = 1; i <= 60; ++i) {
        invoice(i, "V", "'F'", "1210", "210", kOne, kCzk);
        link(i, 0, 0, 1);
    }
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("p.mdb")),
                                 QLatin1String(joboverview::kOverviewLocale));
    const auto built = build();
    joboverview::WritePrehled(*db, built.rows);

    auto rs = db->OpenRecordset(QStringLiteral("select * from Prehled"), platform::db::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF());
    EXPECT_EQ(rs->fieldCount(), 44);
    const std::vector<platform::Variant> expected = built.rows.front().values();
    for (int i = 0; i < rs->fieldCount(); ++i)
        EXPECT_EQ(text((*rs)[i]).toStdString(), text(expected[size_t(i)]).toStdString()) << rs->Fields(i).Name().toStdString();
    EXPECT_EQ(rs->Fields(QStringLiteral("Odberatel")).Value().toString(), longName);
    EXPECT_TRUE(rs->Fields(QStringLiteral("Vyf")).Value().toString().endsWith(QChar(0x00FF)));
    EXPECT_GT(rs->Fields(QStringLiteral("Vyf")).Value().toString().size(), 255);
    EXPECT_EQ(rs->Fields(QStringLiteral("Nakladka")).Value().toString().size(), 300);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1);
}
