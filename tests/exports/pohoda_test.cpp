// The Pohoda data pack: its lines against a file worked out by hand, well-formed and
// valid to xmllint against schemas of the line table; the text clean-up; the window.

#include "export_fixture.h"

#include "exports/frmExportPohoda.h"
#include "exports/pohodaExport.h"
#include "platform/forms/modaldriver.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace exporttest;
using platform::Currency;
using platform::Variant;

namespace {


class PohodaExport : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        insert(QStringLiteral("F_Majitel1"), {{"Ico", s("11223344")}});
        for (const char *smer : {"V", "P"}) {
            const int base = smer[0] == 'V' ? 0 : 10;
            const QString p = QString::fromLatin1(smer);
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 1)}, {"Rok", Variant(2026)}, {"Faktura", Variant(p + "001")},
                    {"Smer", s(smer)}, {"DruhFa", s(base ? "Z" : "F")}, {"DVystav", d(2026, 11, 5)},
                    {"DDan", d(2026, 11, 5)}, {"DSplat", d(2026, 11, 19)}, {"VS", s("123")}, {"KS", s("0308")},
                    {"Pozn", s("Pozn & <b>\r\n\"q\"")}, {"Nazev", s("Firma & syn")}, {"Jmeno", s("Jan Ωmega")},
                    {"Mesto", s("Brno")}, {"Ulice", s("Dlouhá 1")}, {"PSC", s("60200")}, {"ICO", s("12345678")},
                    {"DIC", s("CZ12345678")}, {"StatP", s("SK")}, {"Smlouva", s("S1")}, {"FUhrady", s("Hotově")},
                    {"Mena", s("Kč")}, {"Kurz", Variant(1)}});
            line(base + 1, 1, s("Zboží A"), Variant(2), s("ks"), Variant(100.5), Variant(21));
            line(base + 1, 2, s("Kniha"), Variant(1), s("ks"), Variant(30), Variant(10));
            line(base + 1, 3, s("Jídlo"), Variant(1), s("ks"), Variant(12.25), Variant(12));
            line(base + 1, 4, s("Služba"), Variant(1), s("h"), Variant(50), Variant(15));
            line(base + 1, 5, s("Export"), Variant(1), s("ks"), Variant(10), Variant(0));
            line(base + 1, 6, s("Text\nřádek"), Variant::null(), Variant::null(), Variant::null(), Variant::null());
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 2)}, {"Rok", Variant(2026)}, {"Faktura", Variant(p + "002")},
                    {"Smer", s(smer)}, {"DruhFa", s(base ? "B" : "O")}, {"DVystav", d(2026, 11, 10)},
                    {"FUhrady", s("Dobírka")}, {"Mena", s("EUR")}, {"Kurz", Variant(25.1)}});
            line(base + 2, 1, Variant(QString(100, QLatin1Char('x'))), Variant(1), s("ks"), Variant(40), Variant(21));
        }
        insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(30)}, {"Rok", Variant(2026)}, {"Faktura", s("V003")},
                                          {"Smer", s("V")}, {"DruhFa", s("F")}, {"DVystav", d(2026, 12, 1)}});
    }
    void line(int inter, int radek, const Variant &text, const Variant &qty, const Variant &unit, const Variant &price,
              const Variant &rate)
    {
        insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(radek)}, {"Pozn", text},
                                          {"Mnozstvi", qty}, {"MJ", unit}, {"KcMJ", price}, {"ProcDane", rate}});
    }
    pohodaExport::Options options(const char *direction)
    {
        pohodaExport::Options o;
        o.direction = QString::fromLatin1(direction);
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.file = folder().file(QStringLiteral("pohoda.xml"));
        o.today = QDate(2026, 12, 16);
        o.application = QStringLiteral("Tarvolin");
        return o;
    }
};

QStringList item(const char *text, const char *qty, const char *unit, const char *rate, bool home, const char *price)
{
    const QString c = home ? QStringLiteral("inv:homeCurrency") : QStringLiteral("inv:foreignCurrency");
    return {QStringLiteral("     <inv:invoiceItem>"),
            QStringLiteral("      <inv:text>%1</inv:text>").arg(QString::fromUtf8(text)),
            QStringLiteral("      <inv:quantity>%1</inv:quantity>").arg(QLatin1String(qty)),
            QStringLiteral("      <inv:unit>%1</inv:unit>").arg(QLatin1String(unit)),
            QStringLiteral("      <inv:payVAT>false</inv:payVAT>"),
            QStringLiteral("      <inv:rateVAT>%1</inv:rateVAT>").arg(QLatin1String(rate)),
            QStringLiteral("      <%1>").arg(c),
            QStringLiteral("       <typ:unitPrice>%1</typ:unitPrice>").arg(QLatin1String(price)),
            QStringLiteral("      </%1>").arg(c), QStringLiteral("     </inv:invoiceItem>")};
}

// xmllint's verdict on a data pack against the published schemas (a copy beside the
// tests): empty when the file is well-formed and valid.
std::string schemaErrors(const QString &file)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                           QStringLiteral(POHODA_SCHEMAS "/data.xsd"), file});
    if (!lint.waitForFinished(60000))
        return "xmllint did not finish";
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0 ? std::string()
                                                                              : lint.readAllStandardError().toStdString();
}

} // namespace

TEST_F(PohodaExport, IssuedInvoicesGiveTheDataPackOfTheLineTableValidToTheSchemas)
{
    const exportCommon::Result r = pohodaExport::run(options("V"));
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.invoices, 2);
    QStringList expected = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>"),
        QStringLiteral(" <dat:dataPack id=\"fa20261216\" ico=\"11223344\" application=\"Tarvolin\" version=\"2.0\" "
                       "note=\"Import\" xmlns:dat=\"http://www.stormware.cz/schema/version_2/data.xsd\" "
                       "xmlns:inv=\"http://www.stormware.cz/schema/version_2/invoice.xsd\" "
                       "xmlns:typ=\"http://www.stormware.cz/schema/version_2/type.xsd\">"),
        QStringLiteral("  <dat:dataPackItem id=\"VFV001\" version=\"1.0\">"),
        QStringLiteral("   <inv:invoice version=\"2.0\">"),
        QStringLiteral("    <inv:invoiceHeader>"),
        QStringLiteral("     <inv:invoiceType>issuedInvoice</inv:invoiceType>"),
        QStringLiteral("     <inv:number>"),
        QStringLiteral("      <typ:numberRequested>V001</typ:numberRequested>"),
        QStringLiteral("     </inv:number>"),
        QStringLiteral("     <inv:symVar>001</inv:symVar>"),
        QStringLiteral("     <inv:originalDocument>123</inv:originalDocument>"),
        QStringLiteral("     <inv:date>2026-11-05</inv:date>"),
        QStringLiteral("     <inv:dateTax>2026-11-05</inv:dateTax>"),
        QStringLiteral("     <inv:dateDue>2026-11-19</inv:dateDue>"),
        QStringLiteral("     <inv:classificationVAT>"),
        QStringLiteral("      <typ:classificationVATType>inland</typ:classificationVATType>"),
        QStringLiteral("     </inv:classificationVAT>"),
        QStringLiteral("     <inv:text>Pozn + &lt;b&gt; &quot;q&quot;</inv:text>"),
        QStringLiteral("     <inv:partnerIdentity>"),
        QStringLiteral("      <typ:address>"),
        QStringLiteral("       <typ:company>Firma + syn</typ:company>"),
        QStringLiteral("       <typ:name>Jan &#937;mega</typ:name>"),
        QStringLiteral("       <typ:city>Brno</typ:city>"),
        QStringLiteral("       <typ:street>Dlouhá 1</typ:street>"),
        QStringLiteral("       <typ:zip>60200</typ:zip>"),
        QStringLiteral("       <typ:ico>12345678</typ:ico>"),
        QStringLiteral("       <typ:dic>CZ12345678</typ:dic>"),
        QStringLiteral("      </typ:address>"),
        QStringLiteral("      <typ:shipToAddress>"),
        QStringLiteral("       <typ:company></typ:company>"),
        QStringLiteral("       <typ:name></typ:name>"),
        QStringLiteral("       <typ:city></typ:city>"),
        QStringLiteral("       <typ:street></typ:street>"),
        QStringLiteral("       <typ:zip></typ:zip>"),
        QStringLiteral("      </typ:shipToAddress>"),
        QStringLiteral("     </inv:partnerIdentity>"),
        QStringLiteral("     <inv:numberOrder>S1</inv:numberOrder>"),
        QStringLiteral("     <inv:paymentType>"),
        QStringLiteral("      <typ:paymentType>cash</typ:paymentType>"),
        QStringLiteral("     </inv:paymentType>"),
        QStringLiteral("     <inv:symConst>0308</inv:symConst>"),
        QStringLiteral("     <inv:intNote>Tento doklad byl vytvořen importem přes XML</inv:intNote>"),
        QStringLiteral("    </inv:invoiceHeader>"),
        QStringLiteral("    <inv:invoiceDetail>"),
    };
    expected << item("Zboží A", "2", "ks", "high", true, "100.5") << item("Kniha", "1", "ks", "low", true, "30")
             << item("Jídlo", "1", "ks", "low", true, "12.25") << item("Služba", "1", "h", "low", true, "50")
             << item("Export", "1", "ks", "none", true, "10") << item("Text řádek", "0", "", "none", true, "0");
    expected << QStringList{
        QStringLiteral("    </inv:invoiceDetail>"),
        QStringLiteral("   </inv:invoice>"),
        QStringLiteral("  </dat:dataPackItem>"),
        QStringLiteral("  <dat:dataPackItem id=\"VFV002\" version=\"1.0\">"),
        QStringLiteral("   <inv:invoice version=\"2.0\">"),
        QStringLiteral("    <inv:invoiceHeader>"),
        QStringLiteral("     <inv:invoiceType>issuedCorrectiveTax</inv:invoiceType>"),
        QStringLiteral("     <inv:number>"),
        QStringLiteral("      <typ:numberRequested>V002</typ:numberRequested>"),
        QStringLiteral("     </inv:number>"),
        QStringLiteral("     <inv:symVar>002</inv:symVar>"),
        QStringLiteral("     <inv:originalDocument></inv:originalDocument>"),
        QStringLiteral("     <inv:date>2026-11-10</inv:date>"),
        QStringLiteral("     <inv:classificationVAT>"),
        QStringLiteral("      <typ:classificationVATType>inland</typ:classificationVATType>"),
        QStringLiteral("     </inv:classificationVAT>"),
        QStringLiteral("     <inv:text></inv:text>"),
        QStringLiteral("     <inv:partnerIdentity>"),
        QStringLiteral("      <typ:address>"),
        QStringLiteral("       <typ:company></typ:company>"),
        QStringLiteral("       <typ:name></typ:name>"),
        QStringLiteral("       <typ:city></typ:city>"),
        QStringLiteral("       <typ:street></typ:street>"),
        QStringLiteral("       <typ:zip></typ:zip>"),
        QStringLiteral("       <typ:ico></typ:ico>"),
        QStringLiteral("       <typ:dic></typ:dic>"),
        QStringLiteral("      </typ:address>"),
        QStringLiteral("     </inv:partnerIdentity>"),
        QStringLiteral("     <inv:numberOrder></inv:numberOrder>"),
        QStringLiteral("     <inv:symConst></inv:symConst>"),
        QStringLiteral("     <inv:intNote>Tento doklad byl vytvořen importem přes XML</inv:intNote>"),
        QStringLiteral("    </inv:invoiceHeader>"),
        QStringLiteral("    <inv:invoiceDetail>"),
    };
    expected << item("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "1",
                     "ks", "high", false, "40");
    expected << QStringList{
        QStringLiteral("    </inv:invoiceDetail>"),
        QStringLiteral("    <inv:invoiceSummary>"),
        QStringLiteral("     <inv:roundingVAT>noneEveryRate</inv:roundingVAT>"),
        QStringLiteral("     <inv:foreignCurrency>"),
        QStringLiteral("      <typ:currency>"),
        QStringLiteral("       <typ:ids>EUR</typ:ids>"),
        QStringLiteral("      </typ:currency>"),
        QStringLiteral("      <typ:rate>25.1</typ:rate>"),
        QStringLiteral("      <typ:amount>1</typ:amount>"),
        QStringLiteral("     </inv:foreignCurrency>"),
        QStringLiteral("    </inv:invoiceSummary>"),
        QStringLiteral("   </inv:invoice>"),
        QStringLiteral("  </dat:dataPackItem>"),
        QStringLiteral(" </dat:dataPack>"),
    };
    const QByteArray b = bytes(QStringLiteral("pohoda.xml"));
    EXPECT_EQ(lines(QStringLiteral("pohoda.xml")).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(b.endsWith("</dat:dataPack>\r\n"));
    EXPECT_EQ(b.count('\n'), expected.size());
    EXPECT_EQ(b.count('\r'), expected.size());
    EXPECT_TRUE(b.contains("<typ:street>Dlouh\xe1 1</typ:street>"));

    EXPECT_EQ(schemaErrors(folder().file(QStringLiteral("pohoda.xml"))), "");
}

TEST_F(PohodaExport, ReceivedInvoicesHaveNoOrderNumberAndTheirOwnTypes)
{
    ASSERT_EQ(pohodaExport::run(options("P")).error, QString());
    const QStringList l = lines(QStringLiteral("pohoda.xml"));
    EXPECT_TRUE(l.contains(QStringLiteral("     <inv:invoiceType>receivedAdvanceInvoice</inv:invoiceType>")));
    EXPECT_TRUE(l.contains(QStringLiteral("     <inv:invoiceType>receivedCreditNotice</inv:invoiceType>")));
    EXPECT_TRUE(l.contains(QStringLiteral("  <dat:dataPackItem id=\"PFP001\" version=\"1.0\">")));
    // A received invoice's symbol is the supplier's, as stored.
    EXPECT_TRUE(l.contains(QStringLiteral("     <inv:symVar>123</inv:symVar>")));
    EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("numberOrder")));
    EXPECT_EQ(schemaErrors(folder().file(QStringLiteral("pohoda.xml"))), "");
}

// Every kind in both directions, home and foreign currency, an invoice without issue
// date or number, and texts holding the reserved characters, every control character,
// U+FFFE and a character beyond the BMP: each pack valid to the published schemas, the
// characters XML cannot carry counted and the invoices named.
TEST_F(PohodaExport, EveryPackIsValidToThePublishedSchemas)
{
    exec("delete from F_VyfB");
    exec("delete from F_VyfA");
    QString nasty = QStringLiteral("&<>\"'");
    for (char16_t c = 0; c < 0x20; ++c)
        nasty += QChar(c);
    nasty += QChar(0xFFFE) + QStringLiteral("\U0001F600") + QStringLiteral("žluť");
    // A column gets as much of the text as its width holds, from a place of its own, so
    // that every column sees every kind of character in some invoice.
    auto part = [&](int width, int at) {
        QString t;
        for (int i = 0; t.size() < width; ++i)
            t += nasty.at((at + i) % nasty.size());
        if (t.back().isHighSurrogate())
            t.chop(1);
        return Variant(t);
    };
    const char *const kinds[] = {"F", "Z", "P", "S", "D", "B", "V", "O"};
    int inter = 0;
    for (const char *smer : {"V", "P"})
        for (const char *kind : kinds) {
            ++inter;
            const bool foreign = inter % 3 == 0;
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(inter)}, {"Rok", Variant(2026)}, {"Faktura", Variant(QStringLiteral("FV%1").arg(inter, 3, 10, QLatin1Char('0')))},
                    {"FaRada", inter % 2 ? s("FV") : s("")}, {"Smer", s(smer)}, {"DruhFa", s(kind)},
                    {"DVystav", inter == 5 ? Variant::null() : d(2026, 11, 5)}, {"DDan", d(2026, 11, 5)},
                    {"DSplat", inter == 6 ? Variant::null() : d(2026, 11, 19)}, {"VS", part(10, inter)},
                    {"KS", part(4, inter + 3)}, {"Pozn", part(50, inter)}, {"Nazev", part(60, inter + 1)},
                    {"Jmeno", part(60, inter + 2)}, {"Mesto", part(40, inter + 3)}, {"Ulice", part(40, inter + 4)},
                    {"PSC", part(5, inter + 5)}, {"ICO", part(14, inter + 6)}, {"DIC", part(18, inter + 7)},
                    {"NazevP", part(60, inter + 8)}, {"JmenoP", part(60, inter + 9)}, {"MestoP", part(40, inter + 10)},
                    {"UliceP", part(40, inter + 11)}, {"PSCP", part(5, inter + 12)}, {"Smlouva", part(20, inter + 13)},
                    {"FUhrady", s(inter % 2 ? "Hotově" : "Platební příkaz")}, {"Mena", foreign ? s("EUR") : s("Kč")},
                    {"Kurz", foreign ? Variant(25.1) : Variant(1)}});
            insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(1)},
                                              {"Pozn", part(120, inter + 14)}, {"Mnozstvi", Variant(2)},
                                              {"MJ", part(10, inter + 15)}, {"KcMJ", Variant(-10.25)},
                                              {"ProcDane", Variant(21)}});
            insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(2)}});
        }
    // An invoice without a number, taken through an overview's selection.
    insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(99)}, {"Rok", Variant(2026)}, {"Smer", s("V")},
                                      {"DruhFa", s("F")}});
    for (const char *smer : {"V", "P"}) {
        pohodaExport::Options o = options(smer);
        o.select = QStringLiteral("select a.* from F_VyfA a where a.Smer='%1' order by a.Inter").arg(QLatin1String(smer));
        const exportCommon::Result r = pohodaExport::run(o);
        ASSERT_EQ(r.error.toStdString(), "");
        EXPECT_EQ(r.invoices, smer[0] == 'V' ? 9 : 8);
        EXPECT_EQ(schemaErrors(o.file), "") << smer;
        const QByteArray b = bytes(QStringLiteral("pohoda.xml"));
        for (char c = 0; c < 0x20; ++c)
            if (c != '\t' && c != '\r' && c != '\n') {
                EXPECT_FALSE(b.contains(c)) << int(c);
            }
        // The emoji as one reference of its code point, never as its two halves.
        EXPECT_TRUE(b.contains("&#128512;"));
        EXPECT_FALSE(b.contains("&#55357;"));
        EXPECT_FALSE(b.contains("&#65534;"));
        EXPECT_GT(r.changedCharacters, 0);
        EXPECT_EQ(r.changedIn.size(), 8) << r.changedIn.join(QLatin1Char(' ')).toStdString();
    }
    // The same selection by period and kinds: every kind, both directions.
    for (const char *smer : {"V", "P"}) {
        ASSERT_EQ(pohodaExport::run(options(smer)).error, QString());
        EXPECT_EQ(schemaErrors(folder().file(QStringLiteral("pohoda.xml"))), "") << smer;
        const QStringList l = lines(QStringLiteral("pohoda.xml"));
        const QString side = QLatin1String(smer[0] == 'V' ? "issued" : "received");
        for (const char *type : {"Invoice", "AdvanceInvoice", "ProformaInvoice", "CreditNotice", "DebitNote",
                                 "CorrectiveTax"})
            EXPECT_TRUE(l.contains(QStringLiteral("     <inv:invoiceType>%1%2</inv:invoiceType>").arg(side, QLatin1String(type))))
                << type;
    }
}

// A constant symbol past the schema's four characters or a tax number past its 18 is
// left out, never cut, and the window names the invoices; values that fit (a character
// Windows-1250 lacks counts once, as XML counts it) stay whole. The pack stays valid.
TEST_F(PohodaExport, SymbolsAndTaxNumbersTooLongForTheSchemaAreLeftOutAndTold)
{
    exec("delete from F_VyfB");
    exec("delete from F_VyfA");
    const QString dic18 = QStringLiteral("CZ12345678901234Ω9");
    const struct {
        const char *number;
        QString ks, dic;
        const char *writtenKs, *writtenDic;
    } cases[] = {
        {"V101", QStringLiteral("0308"), dic18, "0308", "CZ12345678901234&#937;9"},
        {"V102", QStringLiteral("03080"), QStringLiteral("CZ12345678"), "", "CZ12345678"},
        {"V103", QStringLiteral("030800"), dic18 + QLatin1Char('0'), "", ""},
        {"V104", QString(), QString(50, QLatin1Char('9')), "", ""},
    };
    int inter = 0;
    for (const auto &c : cases)
        insert(QStringLiteral("F_VyfA"),
               {{"Inter", Variant(++inter)}, {"Rok", Variant(2026)}, {"Faktura", s(c.number)}, {"Smer", s("V")},
                {"DruhFa", s("F")}, {"DVystav", d(2026, 11, 5)}, {"KS", c.ks.isNull() ? Variant::null() : Variant(c.ks)},
                {"DIC", Variant(c.dic)}, {"Mena", s("Kč")}, {"Kurz", Variant(1)}});
    const exportCommon::Result r = pohodaExport::run(options("V"));
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.invoices, 4);
    EXPECT_EQ(schemaErrors(folder().file(QStringLiteral("pohoda.xml"))), "");
    EXPECT_EQ(r.leftOut, (QStringList{QStringLiteral("V102: konstantní symbol"), QStringLiteral("V103: DIČ"),
                                      QStringLiteral("V103: konstantní symbol"), QStringLiteral("V104: DIČ")}));
    const QStringList l = lines(QStringLiteral("pohoda.xml"));
    QStringList ks, dic;
    for (const QString &line : l) {
        if (line.startsWith(QStringLiteral("     <inv:symConst>")))
            ks << line.trimmed();
        if (line.startsWith(QStringLiteral("       <typ:dic>")))
            dic << line.trimmed();
    }
    ASSERT_EQ(ks.size(), 4);
    ASSERT_EQ(dic.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ks[i], QStringLiteral("<inv:symConst>%1</inv:symConst>").arg(QString::fromUtf8(cases[i].writtenKs)));
        EXPECT_EQ(dic[i], QStringLiteral("<typ:dic>%1</typ:dic>").arg(QString::fromUtf8(cases[i].writtenDic)));
    }

    // The window tells them after the export.
    for (int i = 0; i < 5; ++i)
        services().msgBoxAnswers.enqueue(1);
    frmExportPohoda::Run(QStringLiteral("V"), QStringLiteral("select a.* from F_VyfA a where a.Smer='V' order by a.Inter"));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Export dat proveden do souboru ")));
    EXPECT_EQ(messages()[1].toStdString(), "Tyto hodnoty jsou delší, než formát souboru dovoluje, a nebyly zapsány "
                                           "(faktura: pole):\r\nV102: konstantní symbol\r\nV103: DIČ\r\n"
                                           "V103: konstantní symbol\r\nV104: DIČ");
    EXPECT_EQ(services().msgBoxes[1].title, QStringLiteral("Export faktur do systému Stormware Pohoda"));
    EXPECT_EQ(schemaErrors(folder().file(QStringLiteral("pohoda/pohoda20261216.xml"))), "");
}

TEST(PohodaRules, CleanTextRateAndInvoiceType)
{
    struct { const char *in; int limit; const char *out; } clean[] = {
        {"a & b", 0, "a + b"}, {"a\r\nb\rc\nd", 0, "a b c d"}, {"abcdef", 3, "abc"}, {"abc", -1, "abc"},
        {"a\r\nbcd", 3, "a b"}, {"<\"'>", 0, "<\"'>"},
    };
    for (const auto &c : clean)
        EXPECT_EQ(pohodaExport::CleanText(QString::fromUtf8(c.in), c.limit), QString::fromUtf8(c.out)) << c.in;
    int changed = 0;
    EXPECT_EQ(pohodaExport::xmlText(QStringLiteral("<a href=\"x\">'&'</a> Ω €"), changed),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt; &#937; €"));
    EXPECT_EQ(changed, 0);
    struct { Variant rate; const char *out; } rates[] = {{Variant(0), "none"}, {Variant::null(), "none"},
                                                          {Variant(10), "low"}, {Variant(14.9), "low"},
                                                          {Variant(15), "low"}, {Variant(15.5), "high"},
                                                          {Variant(21), "high"}};
    for (const auto &r : rates)
        EXPECT_EQ(pohodaExport::rateVAT(r.rate), QLatin1String(r.out)) << r.rate.toString().toStdString();
    struct { const char *kind, *smer, *out; } types[] = {
        {"F", "V", "issuedInvoice"}, {"S", "P", "receivedInvoice"}, {"D", "V", "issuedInvoice"},
        {"Z", "V", "issuedAdvanceInvoice"}, {"P", "P", "receivedProformaInvoice"}, {"B", "V", "issuedCreditNotice"},
        {"V", "P", "receivedDebitNote"}, {"O", "V", "issuedCorrectiveTax"}, {"O", "P", "receivedCorrectiveTax"},
        {"X", "P", ""},
    };
    for (const auto &t : types)
        EXPECT_EQ(pohodaExport::invoiceType(QLatin1String(t.kind), QLatin1String(t.smer)), QLatin1String(t.out));
}

TEST_F(PohodaExport, TheWindowExportsTwiceInADayAndTheSelectionWithoutShowingItself)
{
    for (int i = 0; i < 10; ++i)
        services().msgBoxAnswers.enqueue(1);
    const QString file = folder().file(QStringLiteral("pohoda/pohoda20261216.xml"));
    {
        platform::forms::ModalScript script;
        script.on<frmExportPohoda>([](frmExportPohoda &f) {
            f.txtOd.setText(QStringLiteral("01.11.2026"));
            f.txtDo.setText(QStringLiteral("30.11.2026"));
            f.cmdExport_Click();
            f.lst.setSelected(0, false);
            f.lst.setSelected(6, true);  // only debit notes: none
            f.cmdExport_Click();
        });
        frmExportPohoda::Run(QStringLiteral("V"), QString());
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmExportPohoda")});
    }
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], QStringLiteral("Export dat proveden do souboru ") + file);
    EXPECT_EQ(messages()[1], QStringLiteral("Ve zvoleném období není žádný záznam pro export"));
    EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Export faktur do systému Stormware Pohoda"));
    EXPECT_TRUE(bytes(QStringLiteral("pohoda/pohoda20261216.xml")).contains("VFV001"));

    // The overview's selection, read-only file of the day replaced, no window.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    {
        platform::forms::ModalScript script;
        frmExportPohoda::Run(QStringLiteral("P"), QStringLiteral("Select a.*, c.inter as Kopie From f_vyfa a Left "
                                                                 "Outer Join f_vyfkopie c on a.inter=c.inter Where "
                                                                 "smer='P' and a.DruhFa='B' Order By Faktura"));
        frmExportPohoda::Run(QStringLiteral("X"), QString());
        EXPECT_TRUE(script.opened().isEmpty());
    }
    const QByteArray b = bytes(QStringLiteral("pohoda/pohoda20261216.xml"));
    EXPECT_TRUE(b.contains("PFP002"));
    EXPECT_FALSE(b.contains("VFV00"));
    EXPECT_FALSE(b.contains("PFP001"));
}
