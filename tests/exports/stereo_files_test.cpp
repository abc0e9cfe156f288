// The Stereo files of issued and received invoices, against records worked out by hand
// from the import layouts.

#include "export_fixture.h"

#include "exports/stereoExport.h"

using namespace exporttest;
using platform::Currency;
using platform::Variant;

namespace {

const Variant null = Variant::null();

// Three invoices per direction: a domestic one of a known organisation with lines at
// 21, 15, 12 and 0 %, a text line, a negative and a zero line and texts with ";",
// line breaks and a letter Windows-1250 lacks; one in EUR with an own kind that the
// code list lacks; one of an EU organisation without lines or amounts.
class StereoFiles : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        codeRow("druhyuctovani", 1, "PZ1", "U", "311", "604");
        codeRow("druhyuctovani", 2, "ZAH", "X", "311", "604");
        codeRow("dan", 1, "21", "", "2013");
        codeRow("dan", 2, "15", "", "2013");
        codeRow("dan", 3, "21", "", "2024");
        codeRow("dan", 4, "12", "", "2024");
        codeRow("dan", 5, "10", "", "2024");
        insert(QStringLiteral("F_Organ"), {{"ICO", s("12345678")}, {"Stat", s("ČR")}, {"EU", Variant(false)},
                                           {"Dph", Variant(true)}, {"UcProdej", s("pz1")}, {"UcNakup", s("PZ1 ")}});
        insert(QStringLiteral("F_Organ"), {{"ICO", s("SK111")}, {"Stat", s("Slovensko")}, {"EU", Variant(true)},
                                           {"Dph", Variant(false)}});
        for (const char *smer : {"V", "P"}) {
            const int base = smer[0] == 'V' ? 0 : 10;
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 1)}, {"Rok", Variant(2026)}, {"Faktura", s("2026001")}, {"Smer", s(smer)},
                    {"DruhFa", s("F")}, {"TypFa", s("Z")}, {"ICO", s("12345678")}, {"DIC", s("CZ12345678")},
                    {"Nazev", s("Alfa\nBeta; s.r.o.")}, {"Jmeno", s("Jiří Ωmega")}, {"Ulice", s("Dlouhá 1")},
                    {"Mesto", s("Praha")}, {"PSC", s("11000")}, {"Stat", s("ČR")}, {"NazevP", s("Příjemce a.s.")},
                    {"DVystav", d(2026, 11, 5)}, {"DDan", d(2026, 11, 5)}, {"DSplat", d(2026, 11, 19)},
                    {"DPrijeti", d(2026, 11, 7)}, {"VS", s("2026001")}, {"KS", s("03;08")}, {"SS", s("77")},
                    {"PredUcet", s("19")}, {"Ucet", s("123456789")}, {"KodB", s("0100")}, {"Bic", s("KOMBCZPP")},
                    {"Iban", s("CZ65")}, {"mDIC", s("CZ999")}, {"Smlouva", s("S;1")}, {"ZpDopravy", s("Pošta")},
                    {"Pozn", s("Dodávka; listopad\r\nkonec")}, {"Sleva", Variant(0)}, {"Mena", s("Kč")},
                    {"Kurz", Variant(1)}, {"Kc", money(318.9)}, {"KcDan", money(48.9)}, {"ZalohaKc", money(0)},
                    {"Zaplaceno", money(318.9)}});
            line(base + 1, 1, s("Zboží A"), 2, s("ks"), 100, 21, 200, 42);
            line(base + 1, 2, s("Služba B"), 1, s("h"), 50, 15, 50, 7.5);
            line(base + 1, 3, s("Kniha"), 1, s("ks"), 30, 12, 30, 3.6);
            line(base + 1, 4, s("Export"), 1, s("ks"), 10, 0, 10, 0);
            insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(base + 1)}, {"Radek", Variant(5)},
                                              {"Pozn", s("Text\r\nřádek; druhý")}});
            line(base + 1, 6, s("Sleva"), 1, s("ks"), -20, 21, -20, -4.2);
            line(base + 1, 7, s("Zdarma"), 1, s("ks"), 0, 21, 0, 0);
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 2)}, {"Rok", Variant(2026)}, {"Faktura", s("2026002")}, {"Smer", s(smer)},
                    {"DruhFa", s("Z")}, {"TypFa", s("S")}, {"DruhUctovani", s("XX ")}, {"DVystav", d(2026, 11, 10)},
                    {"Mena", s("EUR")}, {"Kurz", Variant(25.1)}, {"Kc", money(1210.5)}, {"KcDan", money(210)},
                    {"Zaplaceno", money(0)}});
            line(base + 2, 1, s("Konzultace"), 10, s("h"), 100, 21, 1000, 210);
            line(base + 2, 2, s("Cestovné"), 1, s("km"), 10.5, 0, 10.5, 0);
            insert(QStringLiteral("F_VyfA"),
                   {{"Inter", Variant(base + 3)}, {"Rok", Variant(2026)}, {"Faktura", s("2026003")}, {"Smer", s(smer)},
                    {"DruhFa", s("D")}, {"TypFa", s("K")}, {"ICO", s("SK111")}, {"Nazev", s("Beta SK")},
                    {"Stat", s("Slovensko")}, {"DVystav", d(2026, 11, 20)}, {"DDan", d(2026, 11, 20)},
                    {"Mena", s("Kč")}, {"Kurz", Variant(1)}});
        }
        // Outside the period and of another direction's number: never exported.
        insert(QStringLiteral("F_VyfA"), {{"Inter", Variant(30)}, {"Rok", Variant(2026)}, {"Faktura", s("2026004")},
                                          {"Smer", s("V")}, {"DruhFa", s("F")}, {"DVystav", d(2026, 12, 1)}});
    }
    void line(int inter, int radek, const Variant &text, double qty, const Variant &unit, double price, double rate,
              double kc, double vat)
    {
        insert(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(radek)}, {"Pozn", text},
                                          {"Mnozstvi", Variant(qty)}, {"MJ", unit}, {"KcSleva", Variant(price)},
                                          {"ProcDane", Variant(rate)}, {"Kc", money(kc)}, {"KcDan", money(vat)}});
    }
    stereoExport::Options options(bool issued)
    {
        stereoExport::Options o;
        o.issued = issued;
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.folder = folder().path();
        o.summaryText = QStringLiteral("Souhrnný řádek");
        o.presets[4] = QStringLiteral("zah ");
        o.presets[10] = QStringLiteral("zah ");
        return o;
    }
};

using Cols = std::map<int, QString>;
QString q(const char *utf8) { return QString::fromUtf8(utf8); }

Cols issuedHeadConstants()
{
    Cols c = {{2, "VF"}, {7, "F"}, {17, "1"}, {20, "PRAVDA"}, {30, "B"}, {32, "0"}, {33, "NEPRAVDA"}, {34, "A"},
              {35, "NEPRAVDA"}, {59, "NEPRAVDA"}, {64, "P"}, {65, "N"}, {66, "-2"}, {67, "0"}, {68, "NEPRAVDA"},
              {71, "0"}, {75, "NEPRAVDA"}, {80, "NEPRAVDA"}, {108, "NEPRAVDA"}, {112, "NEPRAVDA"}, {113, "PRAVDA"},
              {121, "--"}, {124, q("Bankovním převodem")}, {127, "0"}, {129, "Faktura"}, {142, "vf"},
              {144, "NEPRAVDA"}, {153, "1"}, {154, "0"}, {162, "T"}, {163, "-2"}};
    for (int i : {101, 102, 103, 104, 105, 156, 157, 158, 159, 160})
        c[i] = QStringLiteral("0");
    return c;
}

Cols receivedHeadConstants()
{
    Cols c = {{1, "pf"}, {4, "PF"}, {15, "0"}, {20, "1"}, {23, "PRAVDA"}, {26, "0"}, {29, "0"}, {35, "B"},
              {37, "0"}, {38, "NEPRAVDA"}, {40, "A"}, {41, "NEPRAVDA"}, {56, "NEPRAVDA"}, {61, "V"}, {63, "0"},
              {64, "NEPRAVDA"}, {70, "NEPRAVDA"}, {73, "0"}, {76, "NEPRAVDA"}, {84, "0"}, {85, "0"}, {86, "0"},
              {95, "T"}, {97, "NEPRAVDA"}, {98, "NEPRAVDA"}, {106, "--"}, {110, "Faktura"}, {111, "Automaticky"},
              {112, "Ano"}, {113, q("přijaté plnění")}, {132, "1"}, {141, "-2"}};
    for (int i = 134; i <= 139; ++i)
        c[i] = QStringLiteral("0");
    return c;
}

const Cols issuedLineConstants = {{1, "vf"}, {9, "1"}, {11, "NEPRAVDA"}, {21, "NEPRAVDA"}, {24, "NEPRAVDA"},
                                  {25, "NEPRAVDA"}, {39, "0"}, {40, "0"}, {53, "1"}};
const Cols receivedLineConstants = {{1, "pf"}, {9, "1"}, {11, "NEPRAVDA"}, {13, "PRAVDA"}, {21, "NEPRAVDA"},
                                    {24, "NEPRAVDA"}, {25, "NEPRAVDA"}, {47, "1"}};

// The first invoice's values shared by both directions.
const Cols domesticKind = {{20, "U"}, {22, "311"}, {23, "604"}};

} // namespace

TEST_F(StereoFiles, IssuedInvoicesGiveTheHeadAndLineRecordsOfTheLayout)
{
    const exportCommon::Result r = stereoExport::run(options(true));
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.invoices, 3);

    const QStringList heads = lines(QStringLiteral("vfstereo.csv"));
    ASSERT_EQ(heads.size(), 4);
    EXPECT_EQ(heads[0], stereoExport::issuedHeadHeader().join(QLatin1Char(';')));
    EXPECT_EQ(stereoExport::issuedHeadHeader().size(), 163);
    const Cols bands1 = {{21, "180"}, {22, "37,8"}, {23, "80"}, {24, "11,1"}, {25, "10"}};
    Cols inv1 = issuedHeadConstants() + bands1 +
                Cols{{1, "vf2026001"}, {4, "vf2026001"}, {5, "2026001"}, {6, "03,08"}, {8, "19.11.2026"},
                     {9, q("Dodávka, listopadkonec")}, {10, "PZ1"}, {11, "318,9"}, {12, "0"}, {13, "318,9"},
                     {14, "0"}, {15, q("Kč")}, {16, "1"}, {18, "U"}, {19, "5.11.2026"}, {29, "S,1"},
                     {31, q("Pošta")}, {36, "4"}, {37, "19-123456789"}, {38, "0100"}, {39, "77"},
                     {40, "AlfaBeta, s.r.o."}, {41, "AlfaBeta, s.r.o."}, {43, q("Jiří ?mega")}, {44, q("Dlouhá 1")},
                     {45, "11000"}, {46, "Praha"}, {47, q("ČR")}, {48, "12345678"}, {49, "CZ12345678"},
                     {51, q("Příjemce a.s.")}, {52, q("Příjemce a.s.")}, {60, q("Dodávka, listopadkonec")},
                     {63, "PRAVDA"}, {69, "311"}, {70, "604"}, {76, "5.11.2026"}, {77, "5.11.2026"}, {81, "21"},
                     {82, "15"}, {115, "318,9"}, {116, q("Prodej zboží")}, {117, "318,9"}, {118, "318,9"},
                     {119, "21%"}, {120, "15%"}, {126, "270"}, {132, "AlfaBeta, s.r.o."}, {133, "(4)"},
                     {139, "318,9"}, {141, "PRAVDA"}, {143, "2026001"}, {148, "180"}, {149, "37,8"}, {150, "80"},
                     {151, "11,1"}, {152, "10"}};
    EXPECT_EQ(heads[1], record(163, inv1));
    Cols inv2 = issuedHeadConstants() +
                Cols{{1, "vf2026002"}, {4, "vf2026002"}, {5, "2026002"}, {10, "XX "}, {11, "1210,5"},
                     {13, "30383,55"}, {15, "EUR"}, {16, "25,1"}, {18, "U"}, {21, "25100"}, {22, "5271"}, {23, "0"},
                     {24, "0"}, {25, "263,55"}, {36, "2"}, {63, "NEPRAVDA"}, {77, "10.11.2026"}, {81, "21"},
                     {82, "12"}, {115, "30383,55"}, {116, q("Prodej služeb")}, {117, "30383,55"}, {118, "1210,5"},
                     {119, "21%"}, {120, "12%"}, {126, "25112,55"}, {133, "(2)"}, {139, "0"}, {143, "2026002"},
                     {148, "25100"}, {149, "5271"}, {150, "0"}, {151, "0"}, {152, "263,55"}};
    EXPECT_EQ(heads[2], record(163, inv2));
    Cols inv3 = issuedHeadConstants() +
                Cols{{1, "vf2026003"}, {4, "vf2026003"}, {5, "2026003"}, {10, "zah "}, {15, q("Kč")}, {16, "1"},
                     {18, "X"}, {19, "20.11.2026"}, {21, "0"}, {22, "0"}, {23, "0"}, {24, "0"}, {25, "0"}, {36, "0"},
                     {40, "Beta SK"}, {41, "Beta SK"}, {47, "Slovensko"}, {48, "SK111"}, {63, "NEPRAVDA"},
                     {69, "311"}, {70, "604"}, {76, "20.11.2026"}, {77, "20.11.2026"}, {81, "21"}, {82, "12"},
                     {116, q("Prodej zboží")}, {119, "21%"}, {120, "12%"}, {132, "Beta SK"}, {133, "(0)"},
                     {141, "NEPRAVDA"}, {143, "2026003"}, {148, "0"}, {149, "0"}, {150, "0"}, {151, "0"}, {152, "0"}};
    EXPECT_EQ(heads[3], record(163, inv3));

    const QStringList items = lines(QStringLiteral("vfradkystereo.csv"));
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], stereoExport::issuedLinesHeader().join(QLatin1Char(';')));
    EXPECT_EQ(stereoExport::issuedLinesHeader().size(), 57);
    const Cols l1 = issuedLineConstants + domesticKind +
                    Cols{{2, "2026001"}, {13, "PZ1"}, {31, q("Kč")}, {32, "1"}, {52, "NEPRAVDA"}};
    EXPECT_EQ(items[1], record(57, l1 + Cols{{6, q("Zboží A")}, {7, "2"}, {8, "ks"}, {10, "100"}, {18, "200"},
                                           {19, "42"}, {30, "100"}, {34, "200"}, {35, "42"}, {36, "21"}, {43, "100"},
                                           {44, "42"}, {45, "200"}, {46, "100"}, {47, "200"}, {48, "1"}, {51, "Z"}}));
    EXPECT_EQ(items[2], record(57, l1 + Cols{{6, q("Služba B")}, {7, "1"}, {8, "h"}, {10, "50"}, {18, "50"},
                                           {19, "7,5"}, {30, "50"}, {34, "50"}, {35, "7,5"}, {36, "15"}, {43, "50"},
                                           {44, "7,5"}, {45, "50"}, {46, "50"}, {47, "50"}, {48, "2"}, {51, "S"}}));
    EXPECT_EQ(items[4], record(57, l1 + Cols{{6, "Export"}, {7, "1"}, {8, "ks"}, {10, "10"}, {18, "10"}, {19, "0"},
                                           {30, "10"}, {34, "10"}, {35, "0"}, {36, "0"}, {43, "10"}, {44, "0"},
                                           {45, "10"}, {46, "10"}, {47, "10"}, {48, "4"}, {51, "0"}}));
    // Services: quantity 1 and no unit; the price times the single-precision rate.
    const Cols l2 = issuedLineConstants + Cols{{2, "2026002"}, {7, "1"}, {20, "U"}, {31, "EUR"}, {32, "25,1"},
                                               {52, "PRAVDA"}};
    EXPECT_EQ(items[5], record(57, l2 + Cols{{6, "Konzultace"}, {10, "2510,00003814697"}, {18, "25100"},
                                           {19, "5271"}, {30, "100"}, {34, "1000"}, {35, "210"}, {36, "21"},
                                           {43, "2510,00003814697"}, {44, "5271"}, {45, "25100"}, {46, "100"},
                                           {47, "1000"}, {48, "1"}, {51, "Z"}}));
    EXPECT_EQ(items[6], record(57, l2 + Cols{{6, q("Cestovné")}, {10, "263,550004005432"}, {18, "263,55"},
                                           {19, "0"}, {30, "10,5"}, {34, "10,5"}, {35, "0"}, {36, "0"},
                                           {43, "263,550004005432"}, {44, "0"}, {45, "263,55"}, {46, "10,5"},
                                           {47, "10,5"}, {48, "2"}, {51, "0"}}));
}

TEST_F(StereoFiles, TheBytesAreWindows1250WithCrLfAndNoByteOrderMark)
{
    stereoExport::Options o = options(true);
    o.zeroLines = true;
    ASSERT_EQ(stereoExport::run(o).error, QString());
    const QByteArray heads = bytes(QStringLiteral("vfstereo.csv"));
    EXPECT_TRUE(heads.startsWith("Doklad;Agenda;Doklad skladu;P\xe1rovac\xed znak;"));
    EXPECT_TRUE(heads.endsWith("T;-2\r\n"));
    EXPECT_EQ(heads.count("\r\n"), 4);
    EXPECT_EQ(heads.count('\n'), 4);
    EXPECT_EQ(heads.count('\r'), 4);
    EXPECT_TRUE(heads.contains(";Ji\xf8\xed ?mega;"));
    // The text line loses its break and its ";"; every line of the invoice is there.
    const QByteArray items = bytes(QStringLiteral("vfradkystereo.csv"));
    EXPECT_EQ(items.count("\r\n"), 10);
    EXPECT_EQ(items.count('\n'), 10);
    EXPECT_TRUE(items.contains(";Text \xf8\xe1" "dek, druh\xfd;"));
    EXPECT_TRUE(items.contains(";Sleva;1;ks;1;-20;"));
    EXPECT_TRUE(items.contains(";Zdarma;1;ks;1;0;"));
}

TEST_F(StereoFiles, ReceivedInvoicesGiveTheirHeadsAndItemOrSummaryLines)
{
    stereoExport::Options o = options(false);
    o.summaryLine = false;
    ASSERT_EQ(stereoExport::run(o).error, QString());
    const QStringList heads = lines(QStringLiteral("dfstereo.csv"));
    ASSERT_EQ(heads.size(), 4);
    EXPECT_EQ(stereoExport::receivedHeadHeader().size(), 141);
    EXPECT_EQ(heads[0], stereoExport::receivedHeadHeader().join(QLatin1Char(';')));
    Cols inv1 = receivedHeadConstants() +
                Cols{{2, "2026001"}, {3, "pf2026001"}, {7, "2026001"}, {8, "03,08"}, {9, "F"}, {10, "19.11.2026"},
                     {11, q("Dodávka, listopadkonec")}, {12, "PZ1"}, {13, "0"}, {14, "318,9"}, {16, "318,9"},
                     {17, "0"}, {18, q("Kč")}, {19, "1"}, {21, "U"}, {22, "7.11.2026"}, {24, "180"}, {25, "37,8"},
                     {27, "80"}, {28, "11,1"}, {30, "10"}, {34, "S,1"}, {36, q("Pošta")}, {39, "4"},
                     {42, "19-123456789"}, {43, "0100"}, {44, "77"}, {45, "AlfaBeta, s.r.o."},
                     {46, "AlfaBeta, s.r.o."}, {48, q("Jiří ?mega")}, {49, q("Dlouhá 1")}, {50, "11000"},
                     {51, "Praha"}, {52, q("ČR")}, {53, "12345678"}, {54, "CZ12345678"},
                     {57, q("Dodávka, listopadkonec")}, {60, "PRAVDA"}, {65, "311"}, {66, "604"}, {67, "270"},
                     {71, "5.11.2026"}, {72, "5.11.2026"}, {77, "21"}, {78, "15"}, {79, "5.11.2026"},
                     {80, "KOMBCZPP"}, {81, "CZ65"}, {88, "CZ999"}, {99, "318,9"}, {100, q("Nákup zboží")},
                     {101, "318,9"}, {102, "318,9"}, {103, "21%"}, {104, "15%"}, {107, "270"}, {109, "(4)"},
                     {114, "AlfaBeta, s.r.o."}, {120, "318,9"}, {123, "PRAVDA"}, {127, "180"}, {128, "37,8"},
                     {129, "80"}, {130, "11,1"}, {131, "10"}};
    EXPECT_EQ(heads[1], record(141, inv1));
    Cols inv2 = receivedHeadConstants() +
                Cols{{2, "2026002"}, {3, "pf2026002"}, {9, "Z"}, {12, "XX "}, {14, "1210,5"}, {16, "30383,55"},
                     {18, "EUR"}, {19, "25,1"}, {21, "P"}, {24, "25100"}, {25, "5271"}, {27, "0"}, {28, "0"},
                     {30, "263,55"}, {39, "2"}, {60, "NEPRAVDA"}, {67, "25112,55"}, {72, "10.11.2026"}, {77, "21"},
                     {78, "12"}, {99, "1210,5"}, {100, q("Nákup služeb")}, {101, "30383,55"}, {102, "1210,5"},
                     {103, "21%"}, {104, "12%"}, {107, "25112,55"}, {109, "(2)"}, {120, "0"}, {127, "25100"},
                     {128, "5271"}, {131, "263,55"}};
    EXPECT_EQ(heads[2], record(141, inv2));
    Cols inv3 = receivedHeadConstants() +
                Cols{{2, "2026003"}, {3, "pf2026003"}, {9, "D"}, {12, "zah "}, {18, q("Kč")}, {19, "1"}, {21, "X"},
                     {22, "20.11.2026"}, {24, "0"}, {25, "0"}, {27, "0"}, {28, "0"}, {30, "0"}, {39, "0"},
                     {45, "Beta SK"}, {46, "Beta SK"}, {52, "Slovensko"}, {53, "SK111"}, {60, "NEPRAVDA"},
                     {65, "311"}, {66, "604"}, {71, "20.11.2026"}, {72, "20.11.2026"}, {77, "21"}, {78, "12"},
                     {79, "20.11.2026"}, {100, q("Nákup zboží")}, {103, "21%"}, {104, "12%"}, {109, "(0)"},
                     {114, "Beta SK"}, {123, "NEPRAVDA"}};
    EXPECT_EQ(heads[3], record(141, inv3));

    const QStringList items = lines(QStringLiteral("dfradkystereo.csv"));
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(stereoExport::receivedLinesHeader().size(), 49);
    EXPECT_EQ(items[0], stereoExport::receivedLinesHeader().join(QLatin1Char(';')));
    const Cols l1 = receivedLineConstants + domesticKind +
                    Cols{{2, "2026001"}, {12, "PZ1"}, {30, q("Kč")}, {31, "1"}, {44, "0"}, {46, "NEPRAVDA"}};
    EXPECT_EQ(items[1], record(49, l1 + Cols{{6, q("Zboží A")}, {7, "2"}, {8, "ks"}, {10, "100"}, {18, "200"},
                                           {19, "42"}, {29, "100"}, {35, "21"}, {39, "42"}, {40, "200"},
                                           {41, "200"}, {42, "1"}, {45, "Z"}}));
    const Cols l2 = receivedLineConstants + Cols{{2, "2026002"}, {20, "P"}, {30, "EUR"}, {31, "25,1"},
                                                 {46, "PRAVDA"}};
    EXPECT_EQ(items[5], record(49, l2 + Cols{{6, "Konzultace"}, {7, "10"}, {8, "h"}, {10, "2510,00003814697"},
                                           {18, "25100"}, {19, "5271"}, {29, "100"}, {35, "21"}, {39, "5271"},
                                           {40, "25100"}, {41, "1000"}, {42, "1"}, {45, "Z"}}));

    // With zero lines: the text, negative and zero lines too, each with what it holds.
    o.zeroLines = true;
    ASSERT_EQ(stereoExport::run(o).error, QString());
    const QStringList all = lines(QStringLiteral("dfradkystereo.csv"));
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all[5], record(49, l1 + Cols{{6, q("Text řádek, druhý")}, {42, "5"}, {45, "S"}}));
    EXPECT_EQ(all[6], record(49, l1 + Cols{{6, "Sleva"}, {7, "1"}, {8, "ks"}, {10, "-20"}, {18, "-20"},
                                         {19, "-4,2"}, {29, "-20"}, {35, "21"}, {39, "-4,2"}, {40, "-20"},
                                         {41, "-20"}, {42, "6"}, {45, "Z"}}));
    EXPECT_TRUE(lines(QStringLiteral("dfstereo.csv"))[1].contains(QStringLiteral(";NEPRAVDA;7;A;")))
        << "the item count follows the zero-line box";

    // Summary lines: one per rate, the highest first, lines without a rate last.
    o.summaryLine = true;
    ASSERT_EQ(stereoExport::run(o).error, QString());
    const QStringList sums = lines(QStringLiteral("dfradkystereo.csv"));
    ASSERT_EQ(sums.size(), 8);
    const Cols s1 = l1 + Cols{{6, q("Souhrnný řádek")}, {7, "1"}};
    EXPECT_EQ(sums[1], record(49, s1 + Cols{{10, "180"}, {18, "180"}, {19, "37,8"}, {29, "180"}, {35, "21"},
                                          {39, "37,8"}, {40, "180"}, {41, "180"}, {42, "1"}, {45, "Z"}}));
    EXPECT_EQ(sums[2], record(49, s1 + Cols{{10, "50"}, {18, "50"}, {19, "7,5"}, {29, "50"}, {35, "15"},
                                          {39, "7,5"}, {40, "50"}, {41, "50"}, {42, "2"}, {45, "S"}}));
    EXPECT_TRUE(sums[3].contains(QStringLiteral(";12;")));
    EXPECT_EQ(sums[4], record(49, s1 + Cols{{10, "10"}, {18, "10"}, {19, "0"}, {29, "10"}, {35, "0"}, {39, "0"},
                                          {40, "10"}, {41, "10"}, {42, "4"}, {45, "0"}}));
    EXPECT_EQ(sums[5], record(49, s1 + Cols{{42, "5"}, {45, "S"}}));
    const Cols s2 = l2 + Cols{{6, q("Souhrnný řádek")}, {7, "1"}};
    EXPECT_EQ(sums[6], record(49, s2 + Cols{{10, "25100"}, {18, "25100"}, {19, "5271"}, {29, "1000"}, {35, "21"},
                                          {39, "5271"}, {40, "25100"}, {41, "1000"}, {42, "1"}, {45, "Z"}}));
    EXPECT_EQ(sums[7], record(49, s2 + Cols{{10, "263,55"}, {18, "263,55"}, {19, "0"}, {29, "10,5"}, {35, "0"},
                                          {39, "0"}, {40, "263,55"}, {41, "10,5"}, {42, "2"}, {45, "0"}}));
}

TEST_F(StereoFiles, AnEmptySelectionLeavesThePreviousFilesAlone)
{
    folder().write(QStringLiteral("vfstereo.csv"), "earlier\r\n");
    stereoExport::Options o = options(true);
    o.from = o.to = QDate(2025, 1, 1);
    const exportCommon::Result r = stereoExport::run(o);
    EXPECT_EQ(r.invoices, 0);
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(bytes(QStringLiteral("vfstereo.csv")), QByteArray("earlier\r\n"));
    EXPECT_EQ(bytes(QStringLiteral("vfradkystereo.csv")), QByteArray("<missing>"));
}

TEST_F(StereoFiles, TheOverviewsSelectionGivesItsInvoicesInItsOrder)
{
    stereoExport::Options o = options(true);
    o.from = o.to = QDate(2000, 1, 1);  // not used with a selection
    o.select = QStringLiteral("Select a.*, c.inter as Kopie  From f_vyfa a Left Outer Join f_vyfkopie c on "
                              "a.inter=c.inter Where smer='V' and (a.DruhFa in ('D', 'Z')) Order By Faktura Desc");
    ASSERT_EQ(stereoExport::run(o).error, QString());
    const QStringList heads = lines(QStringLiteral("vfstereo.csv"));
    ASSERT_EQ(heads.size(), 3);
    EXPECT_TRUE(heads[1].startsWith(QStringLiteral("vf2026003;")));
    EXPECT_TRUE(heads[2].startsWith(QStringLiteral("vf2026002;")));
}

// The variable symbol is the one the printed invoice carries: the digits at the end of
// a series' number, every digit without a series; the document number stays whole.
TEST_F(StereoFiles, TheVariableSymbolIsTheOneThePrintedInvoiceCarries)
{
    exec("delete from F_VyfB");
    exec("delete from F_VyfA");
    const struct {
        int inter;
        const char *series, *number, *vs;
    } invoices[] = {{40, "", "26/0077-A", "260077"}, {41, "FV", "FV26000", "26000"}};  // in the order of their numbers
    for (const auto &i : invoices)
        insert(QStringLiteral("F_VyfA"),
               {{"Inter", Variant(i.inter)}, {"Rok", Variant(2026)}, {"Faktura", s(i.number)}, {"FaRada", s(i.series)},
                {"Smer", s("V")}, {"DruhFa", s("F")}, {"TypFa", s("Z")}, {"VS", s("999")}, {"DVystav", d(2026, 11, 20)},
                {"Mena", s("Kč")}, {"Kurz", Variant(1)}});
    ASSERT_EQ(stereoExport::run(options(true)).error, QString());

    QString expected = stereoExport::issuedHeadHeader().join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const auto &i : invoices) {
        const QString doc = QStringLiteral("vf") + QLatin1String(i.number);
        Cols c = issuedHeadConstants() +
                 Cols{{1, doc}, {4, doc}, {5, QLatin1String(i.vs)}, {10, "PZ"}, {15, q("Kč")}, {16, "1"}, {18, "U"},
                      {21, "0"}, {22, "0"}, {23, "0"}, {24, "0"}, {25, "0"}, {36, "0"}, {63, "NEPRAVDA"},
                      {77, "20.11.2026"}, {81, "21"}, {82, "12"}, {116, q("Prodej zboží")}, {119, "21%"},
                      {120, "12%"}, {133, "(0)"}, {143, QLatin1String(i.number)}, {148, "0"}, {149, "0"},
                      {150, "0"}, {151, "0"}, {152, "0"}};
        expected += record(163, c) + QStringLiteral("\r\n");
    }
    const QByteArray written = bytes(QStringLiteral("vfstereo.csv"));
    EXPECT_EQ(modMain::FromWindows1250(written).split(QStringLiteral("\r\n")), expected.split(QStringLiteral("\r\n")));
    EXPECT_EQ(written, modMain::ToWindows1250(expected));
}
