// The MRP for Windows files: records against fields worked out by hand from the
// tables, FormatField as a table, the window.

#include "export_fixture.h"

#include "exports/frmExportMRPWin.h"
#include "exports/mrpWinExport.h"
#include "platform/forms/modaldriver.h"

#include <QFile>

using namespace exporttest;
using mrpWinExport::FormatField;
using platform::Currency;
using platform::Variant;

namespace {


// Fields laid side by side, each filled with blanks to its width.
QString fields(std::initializer_list<std::pair<const char *, int>> f)
{
    QString r;
    for (const auto &[text, width] : f)
        r += QString::fromUtf8(text).leftJustified(width, QLatin1Char(' '), true);
    return r;
}

class MrpWinExport : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        insert(QStringLiteral("F_Organ"),
               {{"ICO", s("12345678")}, {"Nazev", Variant(QStringLiteral("N").repeated(60))}, {"Jmeno", s("Jan")},
                {"Ulice", s("Dlouhá 1")}, {"Mesto", s("Brno")}, {"Stat", s("ČR")}, {"PSC", s("60200")},
                {"DIC", s("CZ12345678")}, {"Telefon", s("555")}, {"EMail", s("a@b.cz")}, {"Splatnost", Variant(14)},
                {"Bic", s("KOMBCZPP")}});
        for (const char *smer : {"V", "P"}) {
            const int base = smer[0] == 'V' ? 0 : 10;
            const QString p = QString::fromLatin1(smer);
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 1)}, {"Rok", Variant(2026)}, {"Faktura", Variant(p + "001")},
                    {"Smer", s(smer)}, {"DruhFa", s("F")}, {"TypFa", s("Z")}, {"ICO", s("12345678")},
                    {"DVystav", d(2026, 11, 5)}, {"DDan", d(2026, 11, 5)}, {"DSplat", d(2026, 11, 19)},
                    {"KS", s("0308")}, {"FUhrady", s("Převodem")}, {"Smlouva", s("S1")}, {"Hmotnost", s("12,5 kg")},
                    {"Pozn", s(" Pozn\tA\r\nB ")}, {"Mena", s("Kč")}, {"Kurz", Variant(1)}, {"Kc", money(2050)},
                    {"Zaplaceno", money(500)}});
            line(base + 1, 1, "Zboží\tA", 1, "ks", 1000, 21, 1000, 210);
            line(base + 1, 2, "Vývoz", 1, "ks", 500, 0, 500, 0);
            line(base + 1, 3, "Kniha", 1, "ks", 100, 10, 100, 10);
            line(base + 1, 4, "Služba", 2, "h", 100, 15, 200, 30);
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 2)}, {"Rok", Variant(2026)}, {"Faktura", Variant(p + "002")},
                    {"Smer", s(smer)}, {"DruhFa", s("B")}, {"TypFa", s("S")}, {"ICO", s("12345678")},
                    {"DVystav", d(2026, 11, 10)}, {"ObjZak", s("OBJ1")}, {"Hmotnost", s("1.5")}, {"Mena", s("EUR")},
                    {"Kurz", Variant(25)}, {"Kc", money(1234567890.12)}, {"Zaplaceno", money(121)}});
            line(base + 2, 1, "Konzultace", 1, "h", 100, 21, 100, 21);
        }
    }
    void line(int inter, int radek, const char *text, double qty, const char *unit, double price, double rate,
              double kc, double vat)
    {
        insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(radek)}, {"Pozn", s(text)},
                                          {"Mnozstvi", Variant(qty)}, {"MJ", s(unit)}, {"KcMJ", Variant(price)},
                                          {"ProcDane", Variant(rate)}, {"Kc", money(kc)}, {"KcDan", money(vat)}});
    }
    mrpWinExport::Options options(const char *direction)
    {
        mrpWinExport::Options o;
        o.direction = QString::fromLatin1(direction);
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.folder = folder().path();
        return o;
    }
};

} // namespace

TEST_F(MrpWinExport, IssuedInvoicesGiveTheHeadLineAndAddressRecordsOfTheTables)
{
    const mrpWinExport::Result r = mrpWinExport::run(options("V"));
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.invoices, 2);
    const QStringList heads = lines(QStringLiteral("FVIMP.TXT"));
    ASSERT_EQ(heads.size(), 2);
    const QString head1 = fields({{"F", 1}, {"V001", 10}, {"12345678", 12}, {"0 ", 2}, {"500.00", 12},
                                  {"300.00", 12}, {"1000.00", 12}, {"0.00", 12}, {"40.00", 12}, {"210.00", 12},
                                  {"0.00", 12}, {"0.00", 12}, {"0.00", 12}, {"0.00", 12}, {"500.00", 12},
                                  {"V001", 10}, {"05.11.2026", 10}, {"05.11.2026", 10}, {"19.11.2026", 10},
                                  {"V001", 10}, {"0308", 8}, {"", 6}, {"Převodem", 10}, {"", 10}, {"S1", 20},
                                  {"", 10}, {"0", 1}, {"CZK", 3}, {"1", 6}, {"1.0000", 11}, {"0", 3}, {"", 32},
                                  {"", 15}, {"2050.00", 12}, {"0", 1}, {"", 12}, {"0", 10}, {"500.00", 12},
                                  {"12.000", 10}, {"", 10}, {"Pozn A B", 30}, {"", 30}, {"500.00", 12},
                                  {"300.00", 12}, {"1000.00", 12}, {"40.00", 12}, {"210.00", 12}, {"0.00", 12},
                                  {"1", 6}, {"1.0000", 11}, {"0", 9}});
    EXPECT_EQ(head1.size(), 567);
    EXPECT_EQ(heads[0], head1);
    // EUR at 25: the home-currency fields are 25 times the sums; the total too long
    // for its 12 places keeps its first ones.
    EXPECT_EQ(heads[1].size(), 567);
    EXPECT_EQ(heads[1].mid(25, 72), fields({{"0.00", 12}, {"0.00", 12}, {"2500.00", 12}, {"0.00", 12}, {"0.00", 12},
                                            {"525.00", 12}}));
    EXPECT_EQ(heads[1].mid(145, 12), QStringLiteral("3025.00     "));
    EXPECT_EQ(heads[1].mid(272, 20), QStringLiteral("EUR1     25.0000    "));
    EXPECT_EQ(heads[1].mid(327, 27), QStringLiteral("OBJ1           1234567890.1"));
    EXPECT_EQ(heads[1].mid(389, 10), QStringLiteral("1.500     "));
    EXPECT_EQ(heads[1].mid(469, 60), fields({{"0.00", 12}, {"0.00", 12}, {"100.00", 12}, {"0.00", 12}, {"21.00", 12}}));
    EXPECT_EQ(r.cut, QStringList{QStringLiteral("V002: 36")});

    const QStringList items = lines(QStringLiteral("FVPOLIMP.TXT"));
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0], fields({{"V001", 10}, {"Zboží A", 50}, {"ks", 3}, {"1.000", 10}, {"1000.0000", 12},
                                {"21", 2}, {"210.0000", 12}, {"0.00", 6}, {"1", 3}, {"0", 10}, {"0", 10}, {"Z", 2}}));
    EXPECT_EQ(items[3], fields({{"V001", 10}, {"Služba", 50}, {"h", 3}, {"2.000", 10}, {"100.0000", 12}, {"15", 2},
                                {"30.0000", 12}, {"0.00", 6}, {"4", 3}, {"0", 10}, {"0", 10}, {"Z", 2}}));
    EXPECT_EQ(items[4].right(2), QStringLiteral("S "));

    const QStringList addresses = lines(QStringLiteral("ADRES.TXT"));
    ASSERT_EQ(addresses.size(), 1) << "one record for the partner of both invoices";
    const QString address = QStringLiteral("N").repeated(50) +
                            fields({{"12345678", 12}, {"Jan", 30}, {"Dlouhá 1", 30}, {"Brno", 30}, {"ČR", 30},
                                    {"", 30}, {"60200", 15}, {"CZ12345678", 17}, {"555", 30}, {"", 60}, {"", 30},
                                    {"a@b.cz", 50}, {"", 30}, {"", 18}, {"", 12}, {"", 66}, {"", 34}, {"", 14},
                                    {"14", 3}, {"", 32}, {"KOMBCZPP", 11}, {"", 17}});
    EXPECT_EQ(address.size(), 651);
    EXPECT_EQ(addresses[0], address);
    const QByteArray b = bytes(QStringLiteral("ADRES.TXT"));
    EXPECT_TRUE(b.endsWith("\r\n"));
    EXPECT_TRUE(b.contains("Dlouh\xe1 1"));
}

// Numbers of 9, 10 and 14 characters: the records keep their widths, the two cut to
// their first ten are told once each, so two invoices that reach MRP under one number
// are known.
TEST_F(MrpWinExport, InvoiceNumbersLongerThanTheirFieldsAreTold)
{
    exec("update F_VyfA set Faktura='FV2024001' where Inter=1");
    exec("update F_VyfA set Faktura='FV-2024-000123' where Inter=2");
    insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(3)}, {"Rok", Variant(2026)}, {"Faktura", s("FV-2024-000124")},
                                      {"Smer", s("V")}, {"DruhFa", s("F")}, {"DVystav", d(2026, 11, 6)}});
    line(3, 1, "Práce", 1, "h", 10, 21, 10, 2.1);
    insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(4)}, {"Rok", Variant(2026)}, {"Faktura", s("FV20240010")},
                                      {"Smer", s("V")}, {"DruhFa", s("F")}, {"DVystav", d(2026, 11, 7)}});
    const mrpWinExport::Result r = mrpWinExport::run(options("V"));
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.invoices, 4);
    EXPECT_EQ(r.cut, (QStringList{QStringLiteral("FV-2024-000123: číslo faktury"), QStringLiteral("FV-2024-000123: 36"),
                                  QStringLiteral("FV-2024-000124: číslo faktury")}));
    const QStringList heads = lines(QStringLiteral("FVIMP.TXT"));
    ASSERT_EQ(heads.size(), 4);
    for (const QString &h : heads)
        EXPECT_EQ(h.size(), 567) << h.toStdString();
    QStringList numbers;
    for (const QString &h : heads)
        numbers << h.mid(1, 10);
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("FV-2024-00"), QStringLiteral("FV-2024-00"),
                                    QStringLiteral("FV2024001 "), QStringLiteral("FV20240010")}));
    for (const QString &l : lines(QStringLiteral("FVPOLIMP.TXT")))
        EXPECT_EQ(l.size(), 130);

    // The window tells them after the export.
    for (int i = 0; i < 5; ++i)
        services().msgBoxAnswers.enqueue(1);
    platform::forms::ModalScript script;
    script.on<frmExportMRPWin>([](frmExportMRPWin &f) {
        f.txtOd.setText(QStringLiteral("01.11.2026"));
        f.txtDo.setText(QStringLiteral("30.11.2026"));
        for (int i = 0; i < f.lst.ListCount(); ++i)
            f.lst.setSelected(i, false);  // every kind
        f.cmdExport_Click();
        f.cmdKonec_Click();
    });
    frmExportMRPWin::Run(QStringLiteral("V"), QString());
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].toStdString(), "Tyto hodnoty se nevešly do šířky svého pole a byly zkráceny (faktura: "
                                           "pole):\r\nFV-2024-000123: číslo faktury\r\nFV-2024-000123: 36\r\n"
                                           "FV-2024-000124: číslo faktury");
}

TEST_F(MrpWinExport, ReceivedInvoicesHaveFilesOfTheirOwnAndReplaceTheAddresses)
{
    folder().write(QStringLiteral("FVIMP.TXT"), "issued\r\n");
    folder().write(QStringLiteral("ADRES.TXT"), "earlier\r\n");
    ASSERT_EQ(mrpWinExport::run(options("P")).error, QString());
    EXPECT_EQ(bytes(QStringLiteral("FVIMP.TXT")), QByteArray("issued\r\n"));
    EXPECT_EQ(lines(QStringLiteral("FPIMP.TXT")).size(), 2);
    EXPECT_TRUE(lines(QStringLiteral("FPIMP.TXT"))[0].startsWith(QStringLiteral("FP001")));
    EXPECT_EQ(lines(QStringLiteral("FPPOLIMP.TXT")).size(), 5);
    EXPECT_EQ(lines(QStringLiteral("ADRES.TXT")).size(), 1);
    // Nothing in the period: nothing touched.
    mrpWinExport::Options o = options("P");
    o.to = QDate();
    EXPECT_EQ(mrpWinExport::run(o).invoices, 0);
    EXPECT_EQ(lines(QStringLiteral("FPIMP.TXT")).size(), 2);
}

TEST(MrpWinFields, FormatFieldAsATable)
{
    testsupport::ScriptedServices services;
    struct Case {
        Variant value;
        int width;
        const char *align, *mask, *out;
    } cases[] = {
        {Variant(1234.5), 12, "L", "########0.00", "1234.50     "},
        {Variant(-0.5), 8, "L", "########0.00", "-0.50   "},
        {Variant(2.125), 6, "L", "##0.00", "2.13  "},
        {Variant(-2.125), 6, "L", "##0.00", "-2.13 "},
        {Variant(Currency::fromDouble(1234567890.12)), 12, "L", "########0.00", "1234567890.1"},
        {Variant(21), 2, "L", "", "21"},
        {Variant(10.5), 4, "L", "", "10.5"},
        {Variant(0), 3, "L", "", "0  "},
        {Variant(QDate(2024, 3, 5)), 10, "L", "dd/mm/yyyy", "05.03.2024"},
        {Variant(true), 2, "L", "", "A "},
        {Variant(false), 1, "L", "", "N"},
        {Variant::null(), 3, "L", "", "   "},
        {Variant(QStringLiteral("  a\tb  ")), 5, "L", "", "a b  "},
        {Variant(QStringLiteral("a\r\nb\rc\nd")), 8, "L", "", "a b c d "},
        {Variant(QStringLiteral("abcdef")), 4, "L", "", "abcd"},
        {Variant(QStringLiteral("abcdef")), 4, "R", "", "cdef"},
        {Variant(QStringLiteral("ab")), 4, "R", "", "  ab"},
        {Variant(QStringLiteral("ab")), 4, "X", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatField(c.value, c.width, QLatin1String(c.align), QLatin1String(c.mask)), QLatin1String(c.out))
            << c.value.toString().toStdString() << " " << c.mask;
}

TEST_F(MrpWinExport, TheWindowRunsFromTheOverviewWithoutShowingAndFromTheMenuWithItsPeriod)
{
    for (int i = 0; i < 10; ++i)
        services().msgBoxAnswers.enqueue(1);
    {
        platform::forms::ModalScript script;
        frmExportMRPWin::Run(QStringLiteral("V"), QStringLiteral("select a.* From f_vyfa a where smer='V' and "
                                                                 "a.Faktura='V001' Order By Faktura"));
        frmExportMRPWin::Run(QStringLiteral("X"), QString());
        EXPECT_TRUE(script.opened().isEmpty());
    }
    EXPECT_EQ(lines(QStringLiteral("mrp/FVIMP.TXT")).size(), 1);
    {
        platform::forms::ModalScript script;
        script.on<frmExportMRPWin>([](frmExportMRPWin &f) {
            f.txtOd.setText(QStringLiteral("01.11.2026"));
            f.txtDo.setText(QStringLiteral("30.11.2026"));
            for (int i = 0; i < 8; ++i)
                f.lst.setSelected(i, i == 5);  // credit notes only
            f.cmdExport_Click();
        });
        frmExportMRPWin::Run(QStringLiteral("V"), QString());
    }
    ASSERT_EQ(lines(QStringLiteral("mrp/FVIMP.TXT")).size(), 1);
    EXPECT_TRUE(lines(QStringLiteral("mrp/FVIMP.TXT"))[0].startsWith(QStringLiteral("FV002")));
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Export dat proveden do adresáře")));
    EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("Export dat proveden do adresáře")));
    EXPECT_TRUE(messages()[2].contains(QStringLiteral("V002"))) << messages()[2].toStdString();
}
