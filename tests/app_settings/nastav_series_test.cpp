#include "nastav_fixture.h"
#include "shown_windows.h"

#include "app/frmMain.h"
#include "common/frmQuickHelp.h"
#include "rules/stockKeeping.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmNastav.h"
#include "settings/modNastav_series.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using namespace platform::forms;
using modNastav::SeriesColumn;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

class NastavSeriesTest : public NastavFormTest {
protected:
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }

    // Opens the editor of a cell by a typed key.
    void key(int grid, int row, int col, int keyAscii = 32)
    {
        FlexGrid &g = f->flgFaRady(grid);
        g.setRow(row);
        g.setCol(col);
        int k = keyAscii;
        g.KeyPress(k);
    }
    // Types a text into a cell and commits it with Enter.
    void type(int grid, int row, int col, const QString &text)
    {
        key(grid, row, col);
        ASSERT_TRUE(f->txtEdit(grid).Visible()) << row << "," << col;
        f->txtEdit(grid).setText(text);
        f->EditKeyCode(f->flgFaRady(grid), f->txtEdit(grid), vbKeyReturn, 0);
    }
    QStringList row(int grid, int r)
    {
        QStringList out;
        for (int c = 0; c < f->flgFaRady(grid).Cols(); ++c)
            out << f->flgFaRady(grid).TextMatrix(r, c);
        return out;
    }
    void chooseGroup(ComboBox &list, const QString &name)
    {
        for (int k = 0; k < list.ListCount(); ++k)
            if (list.List(k) == name)
                list.setListIndex(k);
    }
    void ok(int n)
    {
        for (int i = 0; i < n; ++i)
            services.msgBoxAnswers << platform::vbOK;
    }
};

} // namespace

TEST_F(NastavSeriesTest, CellValues)
{
    const char *const numbers[][2] = {{"12,6", "13"}, {"12.6", "13"}, {"2,5", "3"}, {"-2,5", "-3"}, {"abc", "0"},
                                      {"-3", "-3"},   {"7", "7"},      {"1 000", "1000"}, {"12ks", "12"}, {"", "0"}};
    for (const auto &n : numbers)
        EXPECT_EQ(modNastav::WholeNumberText(S(n[0])), S(n[1])) << n[0];

    const std::pair<platform::Variant, const char *> types[] = {
        {platform::Variant("K"), "Zboží z ceníku"}, {platform::Variant("Z"), "Zboží"}, {platform::Variant("S"), "Služby"},
        {platform::Variant(""), ""}, {platform::Variant("X"), "Zboží"}, {platform::Variant::null(), "Zboží"}};
    for (const auto &[code, text] : types)
        EXPECT_EQ(modNastav::TypeText(code), S(text)) << code.toString().toStdString();
    EXPECT_EQ(modNastav::TypeCode(S("Zboží z ceníku")) + modNastav::TypeCode(S("Zboží")) + modNastav::TypeCode(S("Služby")) +
                  modNastav::TypeCode(QString()),
              QStringLiteral("KZS"));

    auto shown = [](int grid, SeriesColumn role, bool stock) {
        QStringList out;
        for (const auto &c : modNastav::SeriesChoices(grid, role, stock))
            out << c.shown;
        return out.join(QLatin1Char('|'));
    };
    EXPECT_EQ(shown(0, SeriesColumn::Type, true), S("Zboží z ceníku|Zboží|Služby|"));
    EXPECT_EQ(shown(1, SeriesColumn::Type, false), S("Zboží|Služby|"));
    EXPECT_EQ(shown(3, SeriesColumn::Type, true), S("Zboží|Služby|")) << "received invoices never";
    EXPECT_EQ(shown(2, SeriesColumn::Visibility, true), QStringLiteral("A|P|Z"));
    EXPECT_EQ(shown(0, SeriesColumn::DeliveryNote, true), QStringLiteral("A|N"));
}

TEST_F(NastavSeriesTest, WhatTheTabsShow)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    openSettings();
    EXPECT_TRUE(script.opened().isEmpty()) << "a switch on at load shows no tip";
    FlexGrid &g = f->flgFaRady(0);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(row(0, 1).join(QLatin1Char('|')), S("FV|F|100|||Zboží|14|Eva|1|N|A"));
    EXPECT_EQ(f->flgFaRady(1).Cols(), 9);
    EXPECT_EQ(f->flgFaRady(3).TextMatrix(0, 2), S("Číslo faktury"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->flgFaRady(i).ColWidth(modNastav::ColumnOf(i, SeriesColumn::HandledBy)), 0) << i;
    EXPECT_EQ(f->cSeriesTips[0][10], S("Zobrazení řad v menu a nabídkách\r\n(A-aktualizace, P-prohlížení, Z-zákaz)"));
    EXPECT_EQ(f->cSeriesTips[1][0], S("Objednávková řada"));
    EXPECT_TRUE(f->fraFlg.Enabled());
    EXPECT_FALSE(f->cmdUpravSkupVyf.Visible()) << "no group commands in Tarvolin";
    EXPECT_FALSE(f->fraFlgO.Enabled()) << "orders are not numbered by series";
    EXPECT_EQ(f->chkFaJC.Value(), vbUnchecked);
    EXPECT_EQ(f->txtFaJC.Text(), QStringLiteral("0"));
    EXPECT_EQ(g.ColWidth(1), 1600);
    EXPECT_FALSE(f->bChanged);

    // The other group has a common number; its logo page set is its own.
    chooseGroup(f->cmbSkupinaVyf, S("Společné"));
    EXPECT_EQ(f->cShownGroupVyf, S("Společné"));
    EXPECT_EQ(f->chkFaJC.Value(), vbChecked);
    EXPECT_EQ(f->txtPrefixFaJC.Text() + f->txtFaJC.Text(), QStringLiteral("S10"));
    EXPECT_EQ(g.ColWidth(1) + g.ColWidth(2), 0);
    EXPECT_FALSE(f->lblFaNova.Visible());
    EXPECT_EQ(row(0, 1)[0], QStringLiteral("FS"));
    EXPECT_TRUE(f->txtLogo.Text().isEmpty()) << "the logo page follows the group shown";
    EXPECT_EQ(f->LogoSetVyf, frmNastav::LogoStampSet{});

    // The common-logo box hides the logo and stamp of each series.
    tick(f->chkJednotneRady);
    EXPECT_EQ(g.ColWidth(3) + g.ColWidth(4), 0);
    tick(f->chkJednotneRady, false);
    EXPECT_EQ(g.ColWidth(3), 3500);

    // The switch on after load shows its tip; off, the common number goes with it.
    tick(f->chkObj);
    QPointer<frmQuickHelp> tip =
        testsupport::shownWindow<frmQuickHelp>(testsupport::sayingFirst(QStringLiteral("Vystavení (očíslování) objednávky")));
    ASSERT_TRUE(tip);
    tip->Unload();
    EXPECT_TRUE(f->fraFlgO.Enabled());
    tick(f->chkFa, false);
    EXPECT_EQ(f->chkFaJC.Value(), vbUnchecked);
    EXPECT_EQ(g.ColWidth(1), 1600);
    EXPECT_TRUE(f->lblFaNova.Visible());
    EXPECT_TRUE(f->bChanged);
}

TEST_F(NastavSeriesTest, CellEditing)
{
    open();
    modMain::gStockKeeping = true;
    openSettings();
    FlexGrid &g = f->flgFaRady(0);

    // Number cells as a table; Enter commits and the cell stays.
    const char *const numbers[][2] = {{"12,6", "13"}, {"12.6", "13"}, {"2,5", "3"}, {"abc", "0"}, {"-3", "-3"}};
    for (const auto &n : numbers) {
        type(0, 1, 2, S(n[0]));
        EXPECT_EQ(g.TextMatrix(1, 2), S(n[1])) << n[0];
        EXPECT_EQ(g.Row() * 100 + g.Col(), 102);
        EXPECT_FALSE(f->txtEdit(0).Visible());
    }
    key(0, 1, 2, '7');
    EXPECT_EQ(f->txtEdit(0).Text(), QStringLiteral("7")) << "a typed key starts the text";
    f->EditKeyCode(g, f->txtEdit(0), vbKeyEscape, 0);
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("-3")) << "Escape commits nothing";

    // Length limits by column, alike in every grid.
    const std::pair<SeriesColumn, int> limits[] = {{SeriesColumn::Name, 30}, {SeriesColumn::Prefix, 10},
                                                   {SeriesColumn::Number, 10}, {SeriesColumn::DueDays, 10},
                                                   {SeriesColumn::Sort, 3}};
    for (int grid : {0, 3}) {
        for (const auto &[role, limit] : limits) {
            const int col = modNastav::ColumnOf(grid, role);
            if (col < 0)
                continue;
            key(grid, 1, col);
            EXPECT_EQ(f->txtEdit(grid).MaxLength(), limit) << grid << "," << col;
            f->EditKeyCode(f->flgFaRady(grid), f->txtEdit(grid), vbKeyEscape, 0);
        }
    }

    // The type list: goods from the price list with stock keeping, never for received invoices.
    key(0, 1, 5);
    ASSERT_TRUE(f->cmbEdit(0).Visible());
    EXPECT_EQ(f->cmbEdit(0).ListCount(), 4);
    EXPECT_EQ(f->cmbEdit(0).List(f->cmbEdit(0).ListIndex()), S("Zboží"));
    f->cmbEdit(0).setListIndex(2);
    f->EditKeyCode(g, f->cmbEdit(0), vbKeyReturn, 0);
    EXPECT_EQ(g.TextMatrix(1, 5), S("Služby"));
    key(3, 1, 5);
    EXPECT_EQ(f->cmbEdit(3).ListCount(), 3);
    f->EditKeyCode(f->flgFaRady(3), f->cmbEdit(3), vbKeyEscape, 0);

    // A hidden column opens nothing; a picture cell takes the chosen file.
    key(0, 1, 7);
    EXPECT_FALSE(f->txtEdit(0).Visible()) << "handled-by is hidden";
    g.setCol(3);
    g.setTextMatrix(1, 3, QStringLiteral("/obr/logo.jpg"));
    f->bChanged = false;
    services.openFileAnswers << QString();
    key(0, 1, 3);
    EXPECT_EQ(services.fileDialogs.back().initialDir, QStringLiteral("/obr/"));
    EXPECT_FALSE(f->bChanged) << "a cancelled dialog changes nothing";
    services.openFileAnswers << QStringLiteral("/jine/logo2.jpg");
    key(0, 1, 3);
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("/jine/logo2.jpg"));
    EXPECT_TRUE(f->bChanged);

    // Added rows take their defaults; Zrušit without a data row does nothing.
    f->cmdAdd(0).Click();
    EXPECT_EQ(row(0, 2).join(QLatin1Char('|')), S("||1|||Zboží|14||0|N|A"));
    EXPECT_EQ(g.Row(), 2);
    FlexGrid &jobs = f->flgFaRady(2);
    jobs.setRows(1);
    const size_t before = mark();
    f->cmdDel(2).Click();
    EXPECT_EQ(mark(), before);
}

TEST_F(NastavSeriesTest, NameChecks)
{
    exec(QStringLiteral("Insert into F_VyfA (Inter, Rok, Smer, Faktura, FaRada) values (1, 2026, 'P', '', 'FV')"));
    exec(QStringLiteral("Insert into F_ObjA (Inter, Strana, Obj, ObjRada) values (2, 1, '', 'ZA')"));
    openSettings();
    FlexGrid &g = f->flgFaRady(0);
    f->cmdAdd(0).Click();

    // Another group's series in other letter case, and a visible row's name.
    ok(3);
    type(0, 2, 0, QStringLiteral("fs"));
    EXPECT_EQ(lastMessage(), S("Řada již existuje zde nebo v jiné skupině. Naveďte jiný název."));
    EXPECT_TRUE(g.TextMatrix(2, 0).isEmpty());
    type(0, 2, 0, QStringLiteral("fv"));
    EXPECT_TRUE(g.TextMatrix(2, 0).isEmpty()) << "letter case does not tell series apart";
    f->cmdAdd(0).Click();
    type(0, 3, 0, QString());
    EXPECT_EQ(lastMessage(), S("Řada již existuje zde nebo v jiné skupině. Naveďte jiný název.")) << "two empty names";

    // A received invoice does not hold an issued-invoice series, nor an order a job series.
    services.msgBoxAnswers << platform::vbYes;
    g.setRow(1);
    f->cmdDel(0).Click();
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Zrušit řádek FV?"));
    EXPECT_EQ(g.RowHeight(1), 0);
    type(0, 2, 0, QStringLiteral("FV"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("FV")) << "a deleted row's name is free";
    type(2, 1, 0, QStringLiteral("ZB"));
    EXPECT_EQ(f->flgFaRady(2).TextMatrix(1, 0), QStringLiteral("ZB"));

    // Unnumbered documents of the series' own kind and side block rename and delete.
    struct Case {
        int grid;
        const char *sql;
        const char *rename;
    };
    const Case cases[] = {
        {1, "Insert into F_ObjA (Inter, Strana, Obj, ObjRada) values (3, 1, '', 'OB')",
         "Tuto řadu obsahují některé objednávky. Název řady nelze změnit.\r\nVystavte nebo zrušte tyto objednávky a akci opakujte"},
        {2, "Insert into F_ObjA (Inter, Strana, Obj, ObjRada) values (4, 0, '', 'ZB')",
         "Tuto řadu obsahují některé zakázky. Název řady nelze změnit.\r\nVystavte nebo zrušte tyto zakázky a akci opakujte"},
        {3, "Insert into F_VyfA (Inter, Rok, Smer, Faktura, FaRada) values (5, 2026, 'P', '', 'FP')",
         "Tuto fakturační řadu obsahují některé faktury. Název řady nelze změnit.\r\nVystavte nebo zrušte tyto faktury a akci opakujte"},
    };
    for (const Case &c : cases) {
        exec(S(c.sql));
        ok(2);
        FlexGrid &grid = f->flgFaRady(c.grid);
        const QString name = grid.TextMatrix(1, 0);
        key(c.grid, 1, 0, 'X');
        EXPECT_EQ(lastMessage(), S(c.rename));
        EXPECT_FALSE(f->txtEdit(c.grid).Visible()) << "the letter is lost";
        grid.setRow(1);
        f->cmdDel(c.grid).Click();
        EXPECT_TRUE(lastMessage().contains(S("Řadu nelze zrušit."))) << c.grid;
        EXPECT_EQ(grid.RowHeight(1) != 0, true);
        EXPECT_EQ(grid.TextMatrix(1, 0), name);
    }
}

TEST_F(NastavSeriesTest, WritingBack)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    openSettings();
    FlexGrid &g = f->flgFaRady(0);
    const QString tables = seriesTables();

    // A grid without visible rows keeps its group on a switch and stops the save.
    services.msgBoxAnswers << platform::vbYes;
    g.setRow(1);
    f->cmdDel(0).Click();
    ok(3);
    chooseGroup(f->cmbSkupinaVyf, S("Společné"));
    EXPECT_EQ(lastMessage(), S("Musí být navedena alespoň jedna řada dokladu"));
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), S("Faktury"));
    EXPECT_EQ(g.Rows(), 2) << "the other group is not loaded";
    tick(f->chkKurzyCNB);
    f->tabSetup.setSelectedIndex(9);
    f->cmdSave.Click();
    EXPECT_FALSE(f->bSaved);
    EXPECT_EQ(f->tabSetup.SelectedIndex(), 1) << "its tab comes to the front";
    EXPECT_EQ(seriesTables(), tables);
    EXPECT_EQ(cell(QStringLiteral("select iif(KurzyCNB,'1','0') from S_Param")), QStringLiteral("0"));

    // A visible row without a name is not written either.
    f->cmdAdd(0).Click();
    f->cmdSave.Click();
    EXPECT_EQ(lastMessage(), S("Řada dokladu musí mít název"));
    EXPECT_FALSE(f->bSaved);
    EXPECT_EQ(seriesTables(), tables);

    // Deleted rows are left out; a name with an apostrophe goes through.
    type(0, 2, 0, QStringLiteral("O'Brien"));
    type(0, 2, 1, QStringLiteral("OB-"));
    tick(f->chkJednotneRady);
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    f->cmdSave.Click();
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(cell(S("select NazevRady & '|' & Prefix & '|' & Cislo & '|' & TypFa & '|' & Splatnost from S_FaRady where "
                     "Skupina='Faktury'")),
              S("O'Brien|OB-|1|Z|14"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_FaRady")), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("select iif(JednotneRady,'1','0') from S_Param")), QStringLiteral("1"))
        << "the older switch follows the shown group";
    EXPECT_EQ(cell(QStringLiteral("select iif(JednotneRady,'1','0') from S_SkupinyRad where Skupina='Faktury'")),
              QStringLiteral("1"));

    // The common number box off clears the group's prefix and number when it is left.
    chooseGroup(f->cmbSkupinaVyf, S("Společné"));
    f->txtFaJC.setText(QStringLiteral("12,6"));
    f->txtFaJC.LostFocus();
    EXPECT_EQ(f->txtFaJC.Text(), QStringLiteral("13"));
    tick(f->chkFaJC, false);
    EXPECT_EQ(f->txtPrefixFaJC.Text(), QStringLiteral("S")) << "the boxes keep their texts until written back";
    chooseGroup(f->cmbSkupinaVyf, S("Faktury"));
    EXPECT_EQ(cell(S("select JednotnyPrefix & '|' & JednotneCislo from tmp_SkupinyRad_jana where Skupina='Společné'")),
              QStringLiteral("|0"));
    chooseGroup(f->cmbSkupinaVyf, S("Společné"));
    EXPECT_EQ(f->chkFaJC.Value(), vbUnchecked);
}

TEST_F(NastavSeriesTest, RenamedSeriesKeepCountersOfOtherStations)
{
    exec(QStringLiteral("Update S_Param set CislovatFa=true"));
    openSettings();
    type(0, 1, 0, QStringLiteral("FX"));
    // Another station takes a number meanwhile.
    exec(QStringLiteral("Update S_FaRady set Cislo=101 where NazevRady='FV'"));
    exec(S("Update S_SkupinyRad set JednotneCislo=11 where Skupina='Společné'"));
    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_EQ(cell(QStringLiteral("select NazevRady & '|' & Cislo from S_FaRady where Skupina='Faktury'")),
              QStringLiteral("FX|101"));
    EXPECT_EQ(cell(S("select JednotneCislo from S_SkupinyRad where Skupina='Společné'")), QStringLiteral("11"));
}

TEST_F(NastavSeriesTest, Groups)
{
    modMain::gAppTitle = QStringLiteral("Skelomar");
    exec(QStringLiteral("Update S_Param set CislovatFa=true, CislovatPFa=true"));
    exec(QStringLiteral("Insert into F_VyfA (Inter, Rok, Smer, Faktura, FaRada) values (1, 2026, 'V', '', 'FV')"));
    openSettings();
    EXPECT_TRUE(f->cmdUpravSkupVyf.Visible());
    auto menu = [this](int item) { script.onPopup(QStringLiteral("mnuUprav"), QStringLiteral("mnuUpravSkup"), item); };

    // Blanks create nothing; a long name is cut; a name of the kind in other case is taken.
    menu(0);
    services.inputAnswers << QStringLiteral("   ");
    f->cmdUpravSkupVyf.Click();
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(f->cmbSkupinaVyf.ListCount(), 2);
    ok(5);
    services.inputAnswers << QStringLiteral("faktury");
    f->cmdUpravSkupVyf.Click();
    EXPECT_EQ(lastMessage(), S("Skupina s názvem 'faktury' již existuje. Zadejte jiný název."));
    const QString longName = QString(60, QLatin1Char('x'));
    services.inputAnswers << longName;
    f->cmdUpravSkupVyf.Click();
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), longName.left(50));
    EXPECT_EQ(f->flgFaRady(0).Rows(), 1) << "a new group opens empty";
    EXPECT_EQ(f->chkFaJC.Value(), vbUnchecked);
    EXPECT_TRUE(f->bChanged);
    // Leaving it before a series is added is refused.
    chooseGroup(f->cmbSkupinaVyf, S("Faktury"));
    EXPECT_EQ(lastMessage(), S("Musí být navedena alespoň jedna řada dokladu"));
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), longName.left(50));
    f->cmdAdd(0).Click();
    type(0, 1, 0, QStringLiteral("NOVA"));
    chooseGroup(f->cmbSkupinaVyf, S("Faktury"));
    EXPECT_EQ(f->cShownGroupVyf, S("Faktury"));
    // The same name in another kind is free.
    services.inputAnswers << S("Faktury");
    f->cmdUpravSkupDof.Click();
    EXPECT_EQ(f->cmbSkupinaDof.Text(), S("Faktury"));
    f->cmdAdd(3).Click();
    type(3, 1, 0, QStringLiteral("PF2"));

    // Renaming to itself is a duplicate; a rename keeps the grid's edits.
    menu(1);
    services.inputAnswers << S("FAKTURY");
    f->cmdUpravSkupVyf.Click();
    EXPECT_EQ(lastMessage(), S("Skupina s názvem 'FAKTURY' již existuje. Zadejte jiný název."));
    type(0, 1, 1, QStringLiteral("X-"));
    services.inputAnswers << S("Běžné");
    f->cmdUpravSkupVyf.Click();
    EXPECT_EQ(services.inputPrompts.back(), S("Nový název skupiny"));
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), S("Běžné"));
    EXPECT_EQ(f->flgFaRady(0).TextMatrix(1, 1), QStringLiteral("X-"));
    EXPECT_EQ(cell(S("select Skupina from tmp_RadyVyf_jana where NazevRady='FV'")), S("Běžné"));

    // Deletes: the last group of a kind, a group with an unnumbered invoice, a free one.
    menu(2);
    f->cmdUpravSkupObj.Click();
    EXPECT_EQ(lastMessage(), S("Poslední skupinu nelze zrušit"));
    f->cmdUpravSkupVyf.Click();
    EXPECT_EQ(lastMessage(), S("Skupina obsahuje fakturační řadu (FV) která je navedena ve fakturách. Skupinu nelze "
                               "zrušit.\r\nVystavte nebo zrušte tyto faktury a akci opakujte"));
    chooseGroup(f->cmbSkupinaVyf, S("Společné"));
    services.msgBoxAnswers << platform::vbYes;
    f->cmdUpravSkupVyf.Click();
    EXPECT_EQ(services.msgBoxes.back().text, S("Zrušit skupinu 'Společné' ?"));
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), S("Běžné")) << "the first group in name order";
    EXPECT_EQ(cell(QStringLiteral("select count(*) from tmp_RadyVyf_jana where NazevRady='FS'")), QStringLiteral("0"));

    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_EQ(cell(S("select count(*) from S_SkupinyRad where Typ='V'")), QStringLiteral("2"));
    EXPECT_EQ(cell(S("select Prefix from S_FaRady where Skupina='Běžné' and NazevRady='FV'")), QStringLiteral("X-"));
    EXPECT_EQ(cell(S("select Skupina from S_FaRady where NazevRady='NOVA'")), longName.left(50));
}

TEST_F(NastavSeriesTest, AFreshDataFileGetsItsGroups)
{
    open();
    exec(QStringLiteral("Update S_Param set CislovatFa=false, CislovatPFa=false, CislovatObj=false, CislovatZak=false"));
    for (const char *t : {"S_SkupinyRad", "S_FaRady", "S_PFaRady", "S_ObjRady", "S_ZakRady"})
        exec(QStringLiteral("Delete * from ") + QString::fromLatin1(t));
    openSettings();
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), S("Vydané faktury"));
    EXPECT_EQ(f->cmbSkupinaDof.Text(), S("Přijaté faktury"));
    EXPECT_EQ(f->cmbSkupinaObj.Text(), S("Objednávky"));
    EXPECT_EQ(f->cmbSkupinaZak.Text(), S("Zakázky"));
    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    openSettings();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(f->flgFaRady(i).Rows(), 2) << i;
        EXPECT_EQ(f->flgFaRady(i).TextMatrix(1, 0), S("Základní")) << i;
    }
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_SkupinyRad")), QStringLiteral("4"));
}

TEST_F(NastavSeriesTest, EscapeOnTheGridCloses)
{
    openSettings();
    f->bChanged = true;
    services.msgBoxAnswers << platform::vbNo;
    key(0, 1, 0, vbKeyEscape);
    EXPECT_EQ(lastMessage(), S("Provedené změny nebudou zapsány. Pokračovat?"));
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_FALSE(f->txtEdit(0).Visible());
    f->bChanged = false;
    key(0, 1, 0, vbKeyEscape);
    EXPECT_TRUE(f->isUnloaded());
}

TEST_F(NastavSeriesTest, HeaderTips)
{
    openSettings();
    FlexGrid &g = f->flgFaRady(0);
    auto *view = static_cast<QAbstractScrollArea *>(g.widget())->viewport();
    auto move = [&](int col, int y) {
        const QPoint p(int(g.store().colSums().prefix(col)) + 3, y);
        QMouseEvent e(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    };
    move(1, 3);
    EXPECT_TRUE(f->picFlgToolTip.Visible());
    EXPECT_EQ(f->lblFlgToolTip.Caption(), S("Predčíslí dokladu"));
    EXPECT_EQ(f->tipColumn(), 1);
    move(2, 3);
    EXPECT_EQ(f->lblFlgToolTip.Caption(), S("Číslo faktury")) << "a column whose tip is its caption";
    move(2, 30);
    EXPECT_FALSE(f->picFlgToolTip.Visible()) << "below the header";
    EXPECT_EQ(f->tipColumn(), -1);
}

// Typed as a user types: each key goes to the control that has the focus. A Tab makes
// the next cell current with the focus on the grid, as a click does, so what is typed
// next goes into that cell.
TEST_F(NastavSeriesTest, TabLeavesTheNextCellReadyForTyping)
{
    open();
    openSettings();
    tick(f->chkFa);
    f->Show();
    FlexGrid &g = f->flgFaRady(0);
    QTest::mouseClick(f->cmdAdd(0).widget(), Qt::LeftButton);
    DoEvents();
    const int added = g.Rows() - 1;
    ASSERT_EQ(g.Row(), added);
    ASSERT_TRUE(g.hasFocus());
    auto typed = [](const QString &text) {
        for (const QChar ch : text) {
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            DoEvents();
        }
    };
    auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        DoEvents();
    };
    typed(QStringLiteral("NR"));
    press(Qt::Key_Tab);
    typed(QStringLiteral("FV"));
    press(Qt::Key_Tab);
    typed(QStringLiteral("26000"));
    press(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(added, 0), QStringLiteral("NR"));
    EXPECT_EQ(g.TextMatrix(added, 1), QStringLiteral("FV"));
    EXPECT_EQ(g.TextMatrix(added, 2), QStringLiteral("26000"));

    // On the grid itself, and back with Shift+Tab: the cell before takes the typing.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g.Col(), 1);
    typed(QStringLiteral("A"));
    press(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(added, 1), QStringLiteral("A"));
}
