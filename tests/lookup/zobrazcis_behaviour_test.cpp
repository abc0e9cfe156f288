// The picker's behaviour beyond one list: choosing and closing, the search keys,
// sorting, the check-box rule, the kept view settings and placing.

#include "denied_rights.h"
#include "zobrazcis_fixture.h"
#include "shown_windows.h"
#include "common/frmQuickHelp.h"

#include "lookup/frmPopis.h"
#include "lookup/organisationPicker.h"
#include "platform/forms/flexgrid.h"

#include <QPointer>

using namespace platform::forms;
using namespace pickertest;

TEST_F(ZobrazCisTest, AnEmptyListPicksNothingAndSaysSo)
{
    // Enter and a double click on a list without rows hand over nothing.
    for (int how = 0; how < 2; ++how) {
        bool visibleAfter = true;
        auto f = open(PickerKind::Organisation, "O", [&](frmZobrazCis &w) {
            EXPECT_EQ(w.flg.Rows(), 1);
            if (how == 0)
                pressEnter(w.flg);
            else
                doubleClick(w.flg, 0, 0);
            visibleAfter = w.Visible();
        });
        ASSERT_TRUE(f);
        EXPECT_FALSE(visibleAfter);
        EXPECT_FALSE(f->Selected);
        f->Unload();
    }
}

TEST_F(ZobrazCisTest, EnterSearchesFirstThenChoosesEscCloses)
{
    organisations();
    QPointer<frmQuickHelp> tip;
    auto f = open(PickerKind::Organisation, "B", [&](frmZobrazCis &w) {
        // The tip of the first activation, over the list.
        tip = testsupport::waitForShownWindow<frmQuickHelp>(
            testsupport::sayingFirst(QStringLiteral("Vyhledání se provádí na tříděném sloupci.")));
        EXPECT_EQ(column(w.flg, 1), QStringList({"Abeceda", "Adam", "Cyril"}));
        typeText(w.flg, "AD");
        pressEnter(w.flg);
        EXPECT_TRUE(w.Visible());  // the first Enter only searched
        EXPECT_EQ(w.flg.Row(), 2);
        EXPECT_TRUE(w.searchText().isEmpty());
        EXPECT_FALSE(w.lblVyhledat.Visible());
        doubleClick(w.flg, 3, 1);  // a double click chooses the row under it
    });
    EXPECT_TRUE(f->Selected);
    EXPECT_EQ(f->flg.TextMatrix(f->flg.Row(), 2), "300");
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->lbl.Caption().startsWith("Vyhledání se provádí na tříděném sloupci."));
    f->Unload();
    platform::forms::DoEvents();
    EXPECT_TRUE(!tip || tip->isUnloaded());  // it went with the list

    f = open(PickerKind::Organisation, "B", [&](frmZobrazCis &w) {
        typeText(w.flg, "cy");
        pressEscape(w.flg);  // also with a search pending
    });
    EXPECT_FALSE(f->Selected);
    f->Unload();
}

TEST_F(ZobrazCisTest, TheLongTextWindowPicksItsOrganisationHere)
{
    organisations();
    modLookup::InstallOrganisationPicker();
    script.once("frmZobrazCis", [&](Form &form) {
        auto &w = static_cast<frmZobrazCis &>(form);
        EXPECT_EQ(column(w.flg, 1), QStringList({"Abeceda", "Adam", "Cyril"}));  // customers and suppliers
        doubleClick(w.flg, 2, 1);
    });
    ASSERT_NE(organisationPicker(), nullptr);
    EXPECT_EQ(organisationPicker()->pickOrganisation(100, 100), "100");
    setOrganisationPicker(nullptr);
}

TEST_F(ZobrazCisTest, SearchKeysBackspaceAndShortCells)
{
    organisations();
    auto f = open(PickerKind::Organisation, "B", [&](frmZobrazCis &w) {
        typeText(w.flg, "abc");
        pressBackspace(w.flg);
        EXPECT_EQ(w.searchText(), "ab");
        EXPECT_EQ(w.lblVyhledat.Caption(), "Vyhledat: ab");
        pressBackspace(w.flg);
        pressBackspace(w.flg);
        EXPECT_TRUE(w.searchText().isEmpty());
        EXPECT_FALSE(w.lblVyhledat.Visible());
        typeText(w.flg, "  ");
        pressBackspace(w.flg);  // blanks only: left as it is
        EXPECT_EQ(w.searchText(), "  ");
        pressEnter(w.flg);
        // A cell shorter than the search text never matches.
        typeText(w.flg, "Adamek");
        const int before = w.flg.Row();
        pressEnter(w.flg);
        EXPECT_EQ(w.flg.Row(), before);
        pressEscape(w.flg);
    });
    EXPECT_EQ(beeps, 2);
    f->Unload();
}

TEST_F(ZobrazCisTest, HeaderClicksSortAndTurnTheDirection)
{
    organisations();
    auto f = open(PickerKind::Organisation, "B", [&](frmZobrazCis &w) {
        clickHeader(w.flg, 0);
        EXPECT_EQ(column(w.flg, 0), QStringList({"100", "200", "300"}));
        clickHeader(w.flg, 0);
        EXPECT_EQ(column(w.flg, 0), QStringList({"300", "200", "100"}));
        // Another column keeps the direction.
        clickHeader(w.flg, 1);
        EXPECT_EQ(column(w.flg, 1), QStringList({"Cyril", "Adam", "Abeceda"}));
        EXPECT_EQ(w.sortedColumn(), 1);
        clickHeader(w.flg, 1, true);  // the right button sorts nothing
        EXPECT_EQ(w.sortOrder(), "nazev");
        EXPECT_FALSE(w.ascending());
        // Archived ones only with the box.
        w.chkA.setValue(vbChecked);
        EXPECT_EQ(w.flg.Rows(), 5);
        pressEscape(w.flg);
    });
    f->Unload();

    // The items ignore headers beyond column 1; the price list its preview column.
    exec("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('B', 'x', 'ks', 1)");
    exec("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('A', 'y', 'ks', 2)");
    f = open(PickerKind::InvoiceItemSalePrices, "C", [&](frmZobrazCis &w) {
        clickHeader(w.flg, 2);
        EXPECT_EQ(w.sortOrder(), "ident");
        clickHeader(w.flg, 1);
        EXPECT_EQ(w.sortOrder(), "nazev");
        pressEscape(w.flg);
    });
    f->Unload();
    f = open(PickerKind::PriceListItem, "X", [&](frmZobrazCis &w) {
        clickHeader(w.flg, 4);
        EXPECT_EQ(w.sortOrder(), "ident");
        EXPECT_TRUE(w.ascending());
        pressEscape(w.flg);
    });
    f->Unload();
}

TEST_F(ZobrazCisTest, KeptSettingsPerKindAndFilter)
{
    organisations();
    auto f = open(PickerKind::Organisation, "O", [&](frmZobrazCis &w) {
        clickHeader(w.flg, 0);
        clickHeader(w.flg, 0);  // by company ID, descending
        pressEscape(w.flg);
    });
    f->Unload();
    // The kept order comes back ascending, and the search still looks in the names.
    f = open(PickerKind::Organisation, "O", [&](frmZobrazCis &w) {
        EXPECT_EQ(column(w.flg, 0), QStringList({"100", "300"}));
        EXPECT_EQ(w.sortedColumn(), 1);
        pressEscape(w.flg);
    });
    f->Unload();
    // Another filter keeps its own.
    f = open(PickerKind::Organisation, "D", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.sortOrder(), "nazev");
        pressEscape(w.flg);
    });
    f->Unload();

    // A kept order enters SQL only when it is one of the kind's sort columns.
    modRegistry::SetRegistryValue("ZCisOrder" + QString("O") + "0",
                                  platform::Variant(QString("nazev; drop table f_organ")));
    f = open(PickerKind::Organisation, "O", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.sortOrder(), "nazev");
        EXPECT_EQ(w.flg.Rows(), 3);
        pressEscape(w.flg);
    });
    f->Unload();
    EXPECT_TRUE(db->tableExists("F_Organ"));
}

TEST_F(ZobrazCisTest, OneOfTheTwoBoxesStaysTicked)
{
    exec("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaS) VALUES ('A1', 'Šroub', 'ks', 2)");
    exec("INSERT INTO F_Polozky (Nazev, Mnozstvi, MJ, Cena) VALUES ('Montáž', 1, 'hod', 500)");
    modRegistry::SetRegistryValue("ZCisChkOC6", platform::Variant(QString("0")));
    modRegistry::SetRegistryValue("ZCisChkDC6", platform::Variant(QString("0")));
    modRegistry::SetRegistryValue("ZCisOptC2C6", platform::Variant(QString("True")));
    auto f = open(PickerKind::InvoiceItemSalePrices, "C", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.chkO.Value(), vbUnchecked);
        EXPECT_EQ(w.chkD.Value(), vbChecked);
        // The defined items alone, without the price options.
        EXPECT_EQ(column(w.flg, 1), QStringList({"Montáž"}));
        EXPECT_FALSE(w.optCenaS.Visible());
        w.chkO.setValue(vbChecked);
        EXPECT_TRUE(w.optCenaS.Visible());
        EXPECT_EQ(w.flg.Rows(), 3);
        w.chkD.setValue(vbUnchecked);
        EXPECT_EQ(column(w.flg, 1), QStringList({"Šroub"}));
        EXPECT_EQ(w.flg.TextMatrix(0, 2), "Zásoba");
        w.chkO.setValue(vbUnchecked);  // refused
        EXPECT_EQ(w.chkO.Value(), vbChecked);
        pressEnter(w.flg);
    });
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(f->Selected);
    EXPECT_TRUE(f->optCenaS2.Value());
    EXPECT_FALSE(f->optCenaS.Value());
    f->Unload();
    platform::Variant kept;
    modRegistry::GetRegistryValue("ZCisChkDC6", kept);
    EXPECT_EQ(kept.toString(), "0");
}

TEST_F(ZobrazCisTest, PlacedBesideThePointer)
{
    auto f = open(PickerKind::DocumentHistory, "1", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.Width(), 9200);
        EXPECT_EQ(w.Top(), 100 * 15 + 100);
        EXPECT_EQ(w.Left(), 1000 * 15 - 9200);
        EXPECT_FALSE(w.chkO.Visible());
        pressEscape(w.flg);
    }, 1000, 100, true);
    f->Unload();
    f = open(PickerKind::DocumentHistory, "1", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.Left(), 100);  // never left of the main window
        pressEscape(w.flg);
    }, 10, 10, true);
    f->Unload();
    f = open(PickerKind::Organisation, "O", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.Left(), 300 * 15);
        EXPECT_EQ(w.ScaleWidth(), 9195);
        pressEscape(w.flg);
    }, 300, 10, false);
    f->Unload();
}

TEST_F(ZobrazCisTest, HistoryOfAnyTextButANumberListsNothing)
{
    exec("INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (5, 'jana', #12/1/2026#, '10:00:00', 'x')");
    for (const char *filter : {"0", "5 or 1=1", "5'"}) {
        auto f = open(PickerKind::DocumentHistory, filter, [&](frmZobrazCis &w) {
            EXPECT_EQ(w.flg.Rows(), 1) << filter;
            pressEscape(w.flg);
        });
        f->Unload();
    }
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(ZobrazCisTest, SeriesRightsAndTheSeriesColumn)
{
    // A login with an apostrophe still reads its rights.
    modMain::gUserLogin = "o'neil";
    exec("INSERT INTO S_ZakRady (NazevRady, Zakaz) VALUES ('A', 'A')");
    exec("INSERT INTO S_ZakRady (NazevRady, Zakaz) VALUES ('B', 'A')");
    exec("INSERT INTO S_Prist (Login, KodFunkce) VALUES ('o''neil', 'za.B')");
    exec("INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (1, 0, 2026, 'A', '1')");
    exec("INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (2, 0, 2026, 'B', '2')");
    exec("INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (3, 0, 2025, 'A', '3')");
    modMain::gSeriesNumberingJobs = true;
    modMain::gSeriesOfferedJobs = 2;
    auto f = open(PickerKind::Job, "N", [&](frmZobrazCis &w) {
        EXPECT_EQ(column(w.flg, 9), QStringList({"1"}));
        EXPECT_EQ(w.flg.ColWidth(1), 1200);
        EXPECT_EQ(w.chkO.Caption(), "Jen nevystavené");
        EXPECT_FALSE(w.chkD.Visible());
        w.chkA.setValue(vbChecked);  // every year
        EXPECT_EQ(column(w.flg, 9), QStringList({"1", "3"}));
        pressEscape(w.flg);
    });
    f->Unload();
    modMain::gSeriesOfferedJobs = 1;
    f = open(PickerKind::Job, "N", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.flg.ColWidth(1), 0);
        pressEscape(w.flg);
    });
    f->Unload();
    modMain::gSeriesNumberingJobs = false;
    modMain::gSeriesOfferedJobs = -1;
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(ZobrazCisTest, DocumentsWithoutASeriesCountInTheDefaultOne)
{
    // Saved while numbering was off, a document has an empty or Null series.
    struct Case {
        const char *what;
        int kind, interColumn;
        std::vector<const char *> rows;
        QStringList listed;
    };
    const Case cases[] = {
        {"orders: the default series is allowed", PickerKind::Order, 9,
         {"INSERT INTO S_ObjRady (NazevRady, Zakaz, Skupina, Tridit) VALUES ('P', 'A', 'A', 2)",
          "INSERT INTO S_ObjRady (NazevRady, Zakaz, Skupina, Tridit) VALUES ('O', 'A', 'A', 1)",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (1, 1, 2026, 'P', '1')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (2, 1, 2026, '', '')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (3, 1, 2026, Null, Null)"},
         {"1", "2", "3"}},
        {"jobs: the default series is denied to the login", PickerKind::Job, 9,
         {"INSERT INTO S_ZakRady (NazevRady, Zakaz, Skupina, Tridit) VALUES ('A', 'A', 'A', 1)",
          "INSERT INTO S_ZakRady (NazevRady, Zakaz, Skupina, Tridit) VALUES ('B', 'A', 'A', 2)",
          "INSERT INTO S_Prist (Login, KodFunkce) VALUES ('jana', 'za.A')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (4, 0, 2026, 'B', '4')",
          "INSERT INTO F_ObjA (Inter, Strana, Rok, ObjRada, Obj) VALUES (5, 0, 2026, '', '')"},
         {"4"}},
        {"issued invoices: no series defined at all", PickerKind::IssuedInvoice, 8,
         {"INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura) VALUES (11, 'V', 2026, '', '11')",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura) VALUES (12, 'V', 2026, 'X', '12')"},
         {"11"}},
        {"received invoices", PickerKind::ReceivedInvoice, 8,
         {"INSERT INTO S_PFaRady (NazevRady, Zakaz) VALUES ('P', 'A')",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura) VALUES (21, 'P', 2026, 'P', 'D-1')",
          "INSERT INTO F_VyfA (Inter, Smer, Rok, FaRada, Faktura) VALUES (22, 'P', 2026, Null, 'D-2')"},
         {"21", "22"}},
    };
    modMain::gUserLogin = "jana";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *t : {"S_ObjRady", "S_ZakRady", "S_FaRady", "S_PFaRady", "S_Prist", "F_ObjA", "F_VyfA"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char *r : c.rows)
            exec(r);
        auto f = open(c.kind, "N", [&](frmZobrazCis &w) {
            QStringList listed = column(w.flg, c.interColumn);
            listed.sort();
            EXPECT_EQ(listed, c.listed);
            pressEscape(w.flg);
        });
        f->Unload();
    }
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(ZobrazCisTest, PictureMarksOfTheItems)
{
    const QString picture = folder().file("m.png");
    QImage img(160, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(picture));
    exec("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, Soubor) VALUES ('A1', 'x', 'ks', 1, " +
         modMain::ToSqlLiteral(platform::Variant(picture)) + ")");
    exec("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, Soubor) VALUES ('B2', 'y', 'ks', 1, Null)");
    QStringList shown;
    script.on("frmImgObr", [&](Form &form) { shown << form.Caption(); });
    auto f = open(PickerKind::InvoiceItemPurchasePrice, "C", [&](frmZobrazCis &w) {
        EXPECT_EQ(w.previewColumn(), 5);
        EXPECT_EQ(column(w.flg, 5), QStringList({"Náhled\r", ""}));
        EXPECT_EQ(w.pictureFiles(), QStringList({"", picture, ""}));
        w.chkObr.setValue(vbChecked);
        EXPECT_EQ(column(w.flg, 5), QStringList({"\r", ""}));
        EXPECT_EQ(w.flg.RowHeight(1), 1000);
        EXPECT_NE(w.flg.RowHeight(2), 1000);
        EXPECT_EQ(w.thumbnailFiles().at(1), picture);
        clickCell(w.flg, 2, 5);  // no picture
        EXPECT_TRUE(shown.isEmpty());
        clickCell(w.flg, 1, 5);
        EXPECT_EQ(shown, QStringList({"Zobrazení:  " + picture}));
        pressEscape(w.flg);
    });
    f->Unload();
}

TEST_F(ZobrazCisTest, AnUnknownKindOpensEmptyAtTheDesignedSize)
{
    organisations();
    auto f = open(12, "O", [&](frmZobrazCis &w) {
        EXPECT_TRUE(w.bLoaded);
        EXPECT_EQ(w.ScaleWidth(), 9195);
        EXPECT_EQ(w.flg.Rows(), 1);
        EXPECT_TRUE(w.Caption().isEmpty());
        pressEnter(w.flg);
    });
    EXPECT_FALSE(f->Selected);
    f->Unload();
}
