// Every kind of the lookup picker over a small fixture: its caption, columns and
// rows, a type-ahead search and the pick that the caller reads back.

#include "picker_fixture.h"

#include "platform/forms/flexgrid.h"

using namespace platform::forms;
using namespace pickertest;

namespace {

struct KindCase {
    const char *name;
    int kind;
    QString filter;
    QStringList fixture;
    QString caption;
    QStringList headers;  // the visible columns
    int cols;             // cells compared per row
    QStringList rows;
    QString typed;        // type-ahead text
    int foundRow;
    QList<int> readCols;  // what the caller reads of the chosen row
    QStringList readBack;
};

const QStringList kOrganisations = {
    "INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('12345678', 'Alfa s.r.o.', 'O', False)",
    "INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('[[1]]', 'Beta', 'D', False)",
    "INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES ('87654321', 'Gama', '', True)",
    "INSERT INTO F_Organ (ICO, Nazev, Druh, Archiv) VALUES (' 55555555 ', 'Delta', '', False)",
};

const QStringList kItems = {
    "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3, Soubor) VALUES ('A1', 'Šroub', 'ks', 1, 2, 3, 4, '')",
    "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3, Soubor) VALUES ('B2', 'Matice', 'ks', 5, 6, 7, 8, 'm.png')",
    "INSERT INTO M_SkladA (Ident, ZasobaMJ, CenaPr) VALUES ('A1', 10, 1.5)",
    "INSERT INTO M_SkladA (Ident, ZasobaMJ, CenaPr) VALUES ('C3', 2, 9)",
    "INSERT INTO F_Polozky (Nazev, Mnozstvi, MJ, Cena) VALUES ('Montáž', 1, 'hod', 500)",
};

std::vector<KindCase> cases()
{
    return {
        {"Organisation", 0, "O", kOrganisations, "Vyhledání organizace", {"IČ", "Název"}, 3,
         {"12345678|Alfa s.r.o.|12345678", "55555555|Delta|55555555"}, "de", 2, {2}, {"55555555"}},
        {"OrganisationAll", 0, "B", kOrganisations, "Vyhledání organizace", {"IČ", "Název"}, 3,
         {"12345678|Alfa s.r.o.|12345678", "Bez IČ|Beta|[[1]]", "55555555|Delta|55555555"}, "b", 2, {2}, {"[[1]]"}},
        {"RouteDefinition", 1, "X",
         {"INSERT INTO F_DefiniceCest (Ucel, Typ, Start, Cil, Smer, Ujeto, Pozn) VALUES ('Služebně', 'Jízda', 'Praha', 'Brno', 'Tam', 200, 'p1')",
          "INSERT INTO F_DefiniceCest (Ucel, Typ, Start, Cil, Smer, Ujeto, Pozn) VALUES ('Nákup', 'Jízda', 'Brno', 'Olomouc', 'Zpět', 80, 'p2')"},
         "Vyhledání definice cest", {"Účel", "Typ", "Odkud", "Kam", "Směr", "Km"}, 7,
         {"Služebně|Jízda|Praha|Brno|Tam|200|p1", "Nákup|Jízda|Brno|Olomouc|Zpět|80|p2"},
         // Unsorted: the search finds nothing, the first row stays current.
         "n", 1, {0, 1, 2, 3, 4, 5, 6}, {"Služebně", "Jízda", "Praha", "Brno", "Tam", "200", "p1"}},
        {"Job", 2, "N",
         {"INSERT INTO S_ZakRady (NazevRady, Zakaz) VALUES ('Z', 'A')",
          "INSERT INTO S_ZakRady (NazevRady, Zakaz) VALUES ('ZB', 'Z')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj, Kc, KcDan, Mena, Nazev, Prijeti, Termin) VALUES (5, 0, 2026, 'Z', 'Z002', 121, 21, 'Kč', 'Alfa', #12/1/2026#, #12/24/2026#)",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj, Kc, KcDan, Mena, Nazev) VALUES (6, 0, 2026, 'Z', 'Z001', 50, Null, 'Kč', 'Beta')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (7, 0, 2026, 'ZB', 'B001')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (8, 0, 2025, 'Z', 'Z000')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (9, 1, 2026, 'Z', 'O001')"},
         "Vyhledání zakázky",
         {"Rok", "Zakázka", "Částka bez dph", "Daň", "Měna", "Odběratel", "Dat.přijetí", "Termín dodání"}, 10,
         {"2026|Z|Z001|50,00||Kč|Beta|||6", "2026|Z|Z002|100,00|21,00|Kč|Alfa|01.12.2026|24.12.2026|5"}, "z002", 2,
         {9}, {"5"}},
        {"Order", 3, "N",
         {"INSERT INTO S_ObjRady (NazevRady, Zakaz) VALUES ('O', 'A')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj, Kc, KcDan, Mena, Nazev, Prijeti) VALUES (9, 1, 2026, 'O', 'O001', 10, 0, 'EUR', 'Gama', #3/5/2026#)",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (5, 0, 2026, 'O', 'Z001')"},
         "Vyhledání objednávky",
         {"Rok", "Objednávka", "Částka bez dph", "Daň", "Měna", "Dodavatel", "Dat.vystavení", "Termín dodání"}, 10,
         {"2026|O|O001|10,00|0,00|EUR|Gama|05.03.2026||9"}, "o0", 1, {9}, {"9"}},
        {"IssuedInvoice", 4, "N",
         {"INSERT INTO S_FaRady (NazevRady, Zakaz) VALUES ('F', 'A')",
          "INSERT INTO S_FaRady (NazevRady, Zakaz) VALUES ('G', 'A')",
          "INSERT INTO S_Prist (Login, KodFunkce) VALUES ('jana', 'vf.G')",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura, Kc, KcDan, Mena, Nazev, DVystav) VALUES (11, 'V', 2026, 'F', '2026001', 1210, 210, 'Kč', 'Alfa', #12/2/2026#)",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura) VALUES (12, 'V', 2026, 'G', '2026900')",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura) VALUES (13, 'P', 2026, 'F', 'P1')"},
         "Vyhledání vydané faktury",
         {"Rok", "Faktura", "Částka bez dph", "Daň", "Měna", "Odběratel", "Dat.vystavení"}, 9,
         {"2026|F|2026001|1000,00|210,00|Kč|Alfa|02.12.2026|11"}, "2026", 1, {8}, {"11"}},
        {"ReceivedInvoice", 5, "N",
         {"INSERT INTO S_PFaRady (NazevRady, Zakaz) VALUES ('P', 'A')",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura, Kc, KcDan, Mena, Nazev, DPrijeti) VALUES (21, 'P', 2026, 'P', 'D-7', 100, 0, 'Kč', 'Beta', #11/30/2026#)",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura, Kc, KcDan, Mena, Nazev, DPrijeti) VALUES (22, 'P', 2026, 'P', 'D-8', 200, 0, 'Kč', 'Gama', #12/1/2026#)"},
         "Vyhledání přijaté faktury",
         {"Rok", "Faktura", "Částka bez dph", "Daň", "Měna", "Dodavatel", "Dat.přijetí"}, 9,
         {"2026|P|D-7|100,00|0,00|Kč|Beta|30.11.2026|21", "2026|P|D-8|200,00|0,00|Kč|Gama|01.12.2026|22"}, "d-8", 2,
         {8}, {"22"}},
        {"InvoiceItemSalePrices", 6, "C", kItems, "Položky fakturace",
         {"Kód", "Název", "Množ/Zásoba", "MJ", "Cena1 /MJ", "Cena2 /MJ", "Cena3 /MJ", "Náhled"}, 8,
         {"|Montáž|1,00|hod|500,00|0,00|0,00|", "A1|Šroub|10,00|ks|2,00|3,00|4,00|",
          "B2|Matice||ks|6,00|7,00|8,00|Náhled\r"},
         "a", 2, {0, 1, 3, 4}, {"A1", "Šroub", "ks", "2,00"}},
        {"DocumentHistory", 7, "9",
         {"INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (9, 'jana ', #12/1/2026#, '10:00:00', 'Uložení')",
          "INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (9, 'petr', #12/1/2026#, '11:30:00', 'Změna')",
          "INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (3, 'jana', #12/5/2026#, '08:00:00', 'Jiný')"},
         "Historie změn dokladu", {"Uživatel", "Popis", "Datum", "Čas"}, 4,
         {"petr|Změna|01.12.2026|11:30:00", "jana|Uložení|01.12.2026|10:00:00"}, "01.12", 1, {0}, {"petr"}},
        {"AccountingKind", 8, "O",
         {"INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES ('druhyuctovani', 1, 'PR', 'Z', '311', '602', 'Prodej')",
          "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES ('druhyuctovani', 2, 'NA', 'Z', '501', '321', 'Nákup')",
          "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Popis) VALUES ('jinyciselnik', 1, 'XX', 'Jiný')"},
         "Druhy účtování - Kastner Stereo", {"Druh", "Typ DPH", "Účet MD", "Účet D", "Popis"}, 5,
         {"NA|Z|501|321|Nákup", "PR|Z|311|602|Prodej"}, "p", 2, {0}, {"PR"}},
        {"PriceListItem", 9, "X", kItems, "Ceníkové položky", {"Kód", "Název", "MJ", "Cena/MJ", "Náhled"}, 5,
         {"A1|Šroub|ks|1,00|", "B2|Matice|ks|5,00|"}, "b", 2, {0, 1, 2, 3}, {"B2", "Matice", "ks", "5,00"}},
        {"StockItem", 10, "X", kItems, "Skladové položky", {"Kód", "Název", "MJ", "Zásoba", "Prům.cena", "Náhled"}, 5,
         {"A1|Šroub|ks|10,00|1,50", "C3|||2,00|9,00"}, "c", 2, {0, 1, 2}, {"C3", "", ""}},
        {"InvoiceItemPurchasePrice", 11, "X", kItems, "Položky fakturace", {"Název", "Množství", "MJ", "Cena/MJ"}, 6,
         {"|Montáž|1,00|hod|500,00|"}, "", 1, {0, 1, 4}, {"", "Montáž", "500,00"}},
    };
}

class PickerKinds : public PickerTest, public ::testing::WithParamInterface<KindCase> {};

} // namespace

TEST_P(PickerKinds, ListsSearchesAndHandsTheChosenRow)
{
    const KindCase &k = GetParam();
    for (const QString &sql : k.fixture)
        exec(sql);

    QString caption;
    QStringList headers, rows;
    int rowAfterSearch = -1;
    QString labelWhileTyping;
    script.once("frmZobrazCis", [&](Form &form) {
        auto &f = static_cast<frmZobrazCis &>(form);
        caption = f.Caption();
        headers = visibleHeaders(f.flg);
        rows = gridRows(f.flg, k.cols);
        if (!k.typed.isEmpty()) {
            typeText(f.flg, k.typed);
            labelWhileTyping = f.lblVyhledat.Visible() ? f.lblVyhledat.Caption() : QString();
            pressEnter(f.flg);  // runs the search
        }
        rowAfterSearch = f.flg.Row();
        EXPECT_TRUE(f.Visible());
        pressEnter(f.flg);  // picks
    });
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(quint8(k.kind), k.filter, 100, 100, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(caption, k.caption);
    EXPECT_EQ(headers, k.headers);
    EXPECT_EQ(rows, k.rows);
    if (!k.typed.isEmpty()) {
        EXPECT_EQ(labelWhileTyping, QStringLiteral("Vyhledat: ") + k.typed);
        EXPECT_EQ(beeps, 1);  // every search ends with the tone
    }
    EXPECT_EQ(rowAfterSearch, k.foundRow);
    EXPECT_TRUE(f->Selected);
    QStringList read;
    for (int c : k.readCols)
        read << f->flg.TextMatrix(f->flg.Row(), c);
    EXPECT_EQ(read, k.readBack);
    EXPECT_TRUE(f->Unload());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PickerKinds, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.name); });
