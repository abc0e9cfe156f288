// The price-list item window and its save: the checks, the values as stored, the
// change of code with stock, the history row, the lock and the failures.

#include "ledger_rows.h"
#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "common/waitwindows.h"
#include "platform/forms/modaldriver.h"
#include "warehouse/frmSkladCenikAkt.h"
#include "warehouse/priceListItem.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace platform::forms;
using stocktest::rowTexts;

namespace {

class PriceItemTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gStockKeeping = true;
        exec(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Hodnota, Tridit) VALUES ('mj', ' ks ', 1)"));
        exec(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Hodnota, Tridit) VALUES ('mj', 'm', 2)"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES ('B', 'Beta', 'bal', 5, 7)"));
        exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('Z', 0)"));
        script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
        for (int i = 0; i < 20; ++i)
            services.msgBoxAnswers << platform::vbOK;
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded()) {
            w->bChanged = false;
            w->Unload();
        }
        modMain::gStockKeeping = false;
        MainWindowTest::TearDown();
    }
    frmSkladCenikAkt &load(quint8 mode, const QString &ident)
    {
        w = new frmSkladCenikAkt;
        w->setFunkce(mode);
        w->setIdent(ident);
        w->Load();
        return *w;
    }
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }
    long locks(const QString &code)
    {
        return cell(QStringLiteral("select count(*) from S_Kont where aplkod='SA' and aplikace='") + code +
                    QStringLiteral("'")).toLong();
    }

    ModalScript script;
    QPointer<frmSkladCenikAkt> w;
};

} // namespace

TEST_F(PriceItemTest, ChecksRefuseBeforeAnythingIsWritten)
{
    struct Case { quint8 mode; const char *ident; const char *code; const char *name; const char *message; };
    const Case cases[] = {
        {pricelist::NewItem, "", "   ", "X", "Kód položky musí být vyplněn!"},
        {pricelist::NewItem, "", "N1", "", "Název položky musí být vyplněn!"},
        // A copy that keeps the source's code.
        {pricelist::NewItem, "B", "B", "Beta", "Položka ceníku s kódem 'B' již existuje."},
        // Stock left from a deleted item.
        {pricelist::NewItem, "", " Z ", "Zeta", "Položka s novým kódem 'Z' již existuje ve skladu."},
        // Letter case alone: the database finds the item itself.
        {pricelist::ChangeItem, "B", "b", "Beta", "Položka ceníku s kódem 'b' již existuje."},
    };
    const QStringList before = rowTexts(QStringLiteral("SELECT * FROM M_Cenik"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        frmSkladCenikAkt &f = load(c.mode, QString::fromUtf8(c.ident));
        f.txtIdent.setText(QString::fromUtf8(c.code));
        f.txtNazev.setText(QString::fromUtf8(c.name));
        EXPECT_FALSE(f.SaveItem(true));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(services.msgBoxes.back().title, f.Caption());
        EXPECT_EQ(f.txtIdent.Text(), QString::fromUtf8(c.code));  // the values stay for correction
        f.bChanged = false;
        f.Unload();
    }
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT * FROM M_Cenik")), before);
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Aktualizace")), QStringLiteral("0"));
}

TEST_F(PriceItemTest, NewItemIsStoredAsTypedAndRecorded)
{
    exec(QStringLiteral("UPDATE S_Param SET CenikDPH=True"));
    frmSkladCenikAkt &f = load(pricelist::NewItem, QString());
    EXPECT_EQ(f.Caption(), QStringLiteral("Navádění nové ceníkové položky"));
    EXPECT_EQ(f.lblCenaS2.Caption(), QStringLiteral("Fakt.cena 3 vč.DPH"));
    EXPECT_EQ(f.cmbMJ.List(0), QStringLiteral("ks"));
    EXPECT_EQ(f.txtCenaS.Text(), QStringLiteral("0.00"));
    f.txtIdent.setText(QStringLiteral(" A1 "));
    f.txtNazev.setText(QStringLiteral("Šroub O'Neil"));
    f.cmbMJ.setListIndex(1);
    f.txtCenaN.setText(QStringLiteral("1 234,50"));
    f.txtCenaS.setText(QString());
    f.txtCenaS2.setText(QStringLiteral("-3"));
    f.txtRokVyroby.setText(QStringLiteral("12.05.2019"));
    f.txtEan13.setText(QStringLiteral("8590000000001"));
    ASSERT_TRUE(f.SaveItem(true));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3, RokVyroby, Ean13, Typ FROM M_Cenik "
                                      "WHERE Ident='A1'")),
              QStringList{"A1 Šroub O'Neil m 1234,5 0 3 0 12.05.2019 8590000000001 "});
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_Cenik where Typ is null")), QStringLiteral("1"));  // only B
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Inter, Login, Cas, Popis FROM S_Aktualizace")),
              QStringList{"0 jana 10:00:00 Ceníková položka A1"});
    // OK leaves nothing locked; the window now edits the saved item.
    EXPECT_EQ(locks(QStringLiteral("A1")), 0);
    EXPECT_EQ(f.Funkce(), pricelist::ChangeItem);
    EXPECT_EQ(f.Ident(), QStringLiteral("A1"));
}

TEST_F(PriceItemTest, ChangeKeepsAStoredUnitAndRecordsOnlyEdits)
{
    frmSkladCenikAkt &f = load(pricelist::ChangeItem, QStringLiteral("B"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Aktualizace ceníkové položky"));
    EXPECT_EQ(f.lblCenaN.Caption(), QStringLiteral("Nákupní cena bez DPH"));
    EXPECT_EQ(f.cmbMJ.Text(), QStringLiteral("bal"));  // not in "mj", offered all the same
    EXPECT_EQ(f.txtCenaS.Text(), QStringLiteral("7,00"));
    EXPECT_EQ(f.txtCenaS2.Text(), QStringLiteral("0,00"));  // Null
    EXPECT_FALSE(f.bChanged);
    ASSERT_TRUE(f.SaveItem(true));  // OK at once
    EXPECT_EQ(cell(QStringLiteral("select MJ from M_Cenik where Ident='B'")), QStringLiteral("bal"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Aktualizace")), QStringLiteral("0"));

    // Choosing a unit is an edit: it asks on closing and is recorded.
    frmSkladCenikAkt &g = load(pricelist::ChangeItem, QStringLiteral("B"));
    g.cmbMJ.setListIndex(0);
    EXPECT_TRUE(g.bChanged);
    services.msgBoxAnswers.clear();
    services.msgBoxAnswers << platform::vbNo;
    EXPECT_FALSE(g.Unload());
    EXPECT_EQ(lastMessage(), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    ASSERT_TRUE(g.SaveItem(true));
    EXPECT_EQ(cell(QStringLiteral("select MJ from M_Cenik where Ident='B'")), QStringLiteral("ks"));
    EXPECT_EQ(cell(QStringLiteral("select Popis from S_Aktualizace")), QStringLiteral("Ceníková položka B"));

    // An item another station deleted meanwhile is written again.
    frmSkladCenikAkt &h = load(pricelist::ChangeItem, QStringLiteral("B"));
    exec(QStringLiteral("DELETE FROM M_Cenik"));
    h.txtNazev.setText(QStringLiteral("Beta 2"));
    ASSERT_TRUE(h.SaveItem(true));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, Nazev, MJ FROM M_Cenik")), QStringList{"B Beta 2 ks"});
}

TEST_F(PriceItemTest, NewCodeOfAStockedItemAsksWhatToDo)
{
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('B', 2)"));
    exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, ZasobaMJ) VALUES ('B', 1, 2)"));
    exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi) VALUES (7, 1, 'B', 2)"));
    exec(QStringLiteral("INSERT INTO M_Inventura (Ident, ZasobaMJ) VALUES ('B', 2)"));
    const QStringList before = stocktest::ledgerTexts({"M_Inventura", "M_Cenik"});

    // Back to editing: nothing is written and the window keeps the new code.
    frmSkladCenikAkt &f = load(pricelist::ChangeItem, QStringLiteral("B"));
    f.txtIdent.setText(QStringLiteral("C"));
    services.customAnswers << 0;
    EXPECT_FALSE(f.SaveItem(false));
    ASSERT_EQ(services.customMessages.size(), 1u);
    EXPECT_EQ(services.customMessages[0].text,
              QStringLiteral("Položka s původním kódem 'B' je založena ve skladu. Zvolte další postup."));
    EXPECT_EQ(services.customMessages[0].buttons,
              (QStringList{"Návrat zpět k editaci", "Změnit ceník i sklad", "Ukončit bez provedení změn"}));
    EXPECT_EQ(f.txtIdent.Text(), QStringLiteral("C"));
    EXPECT_EQ(stocktest::ledgerTexts({"M_Inventura", "M_Cenik"}), before);

    // Leaving: the window closes through its own question.
    services.customAnswers << 2;
    services.msgBoxAnswers.clear();
    services.msgBoxAnswers << platform::vbYes << platform::vbOK;
    EXPECT_FALSE(f.SaveItem(false));
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(stocktest::ledgerTexts({"M_Inventura", "M_Cenik"}), before);

    // A row of the new code in the lots makes the rename fail: everything stays as before.
    exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, ZasobaMJ) VALUES ('C', 1, 0)"));
    const QStringList withStray = stocktest::ledgerTexts({"M_Inventura", "M_Cenik"});
    frmSkladCenikAkt &g = load(pricelist::ChangeItem, QStringLiteral("B"));
    g.txtIdent.setText(QStringLiteral("C"));
    services.customAnswers << 1;
    EXPECT_FALSE(g.SaveItem(true));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Chyba při ukládání údajů\r\n"))) << lastMessage().toStdString();
    EXPECT_EQ(stocktest::ledgerTexts({"M_Inventura", "M_Cenik"}), withStray);
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Aktualizace")), QStringLiteral("0"));
    exec(QStringLiteral("DELETE FROM M_SkladB WHERE Ident='C'"));

    // The price list and the stock go over; the Save keeps the window on the new code.
    ASSERT_TRUE(modMain::EnterFunction(QStringLiteral("SA"), QStringLiteral("B")));
    services.customAnswers << 1;
    ASSERT_TRUE(g.SaveItem(false));
    for (const char *t : {"M_Cenik", "M_SkladA", "M_SkladB", "M_PohybB", "M_Inventura"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(cell(QStringLiteral("select count(*) from ") + QLatin1String(t) + QStringLiteral(" where Ident='B'")),
                  QStringLiteral("0"));
        EXPECT_EQ(cell(QStringLiteral("select count(*) from ") + QLatin1String(t) + QStringLiteral(" where Ident='C'")),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(cell(QStringLiteral("select Popis from S_Aktualizace")), QStringLiteral("Ceníková položka B=>C"));
    EXPECT_EQ(locks(QStringLiteral("B")), 0);
    EXPECT_EQ(locks(QStringLiteral("C")), 1);
    EXPECT_FALSE(g.bChanged);
    g.Unload();
    EXPECT_EQ(locks(QStringLiteral("C")), 0);
}

TEST_F(PriceItemTest, SavedNewItemStaysOpenAsItsChange)
{
    frmSkladCenikAkt &f = load(pricelist::NewItem, QString());
    f.txtIdent.setText(QStringLiteral("N"));
    f.txtNazev.setText(QStringLiteral("Nové"));
    ASSERT_TRUE(f.SaveItem(false));
    EXPECT_EQ(script.opened().count(QStringLiteral("SaveBox")), 1);
    EXPECT_EQ(locks(QStringLiteral("N")), 1);
    f.txtNazev.setText(QStringLiteral("Nové 2"));
    ASSERT_TRUE(f.SaveItem(true));  // its own code is no duplicate now
    EXPECT_EQ(cell(QStringLiteral("select Nazev from M_Cenik where Ident='N'")), QStringLiteral("Nové 2"));
    EXPECT_EQ(locks(QStringLiteral("N")), 0);
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Popis FROM S_Aktualizace")),
              (QStringList{"Ceníková položka N", "Ceníková položka N"}));
}

TEST_F(PriceItemTest, CodeTakenByAnotherStationMeanwhileWritesNothing)
{
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other.registerStation();
    station->enter();
    QStringList values;
    for (int c = 0; c < pricelist::kColumnCount; ++c)
        values << QString();
    values[pricelist::cIdent] = QStringLiteral("N");
    values[pricelist::cNazev] = QStringLiteral("Mine");
    // Both checked the code; the other station wrote first.
    EXPECT_EQ(pricelist::CheckItem(QStringLiteral("N"), QStringLiteral("Mine"), pricelist::NewItem, QString()).check,
              pricelist::Check::Ok);
    station->leave();
    apptest::as(other, [&] {
        QStringList theirs = values;
        theirs[pricelist::cNazev] = QStringLiteral("Theirs");
        EXPECT_EQ(pricelist::WriteItem(theirs, pricelist::NewItem, QString(), false, true).status, pricelist::Write::Written);
    });
    station->enter();
    EXPECT_EQ(pricelist::WriteItem(values, pricelist::NewItem, QString(), false, true).status, pricelist::Write::Duplicate);
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Nazev FROM M_Cenik WHERE Ident='N'")), QStringList{"Theirs"});
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Login FROM S_Aktualizace")), QStringList{"petr"});
}

TEST_F(PriceItemTest, ViewOnlyAndWithoutStockKeeping)
{
    modMain::gStockKeeping = false;
    exec(QStringLiteral("DELETE FROM S_CisB"));
    frmSkladCenikAkt &f = load(pricelist::ViewItem, QStringLiteral("B"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Prohlížení údajů ceníkové položky"));
    EXPECT_FALSE(f.cmdOK.Visible());
    EXPECT_FALSE(f.cmdSave.Visible());
    EXPECT_FALSE(f.txtCenaN.Visible());
    EXPECT_EQ(f.txtCenaN.Text(), QStringLiteral("5,00"));
    EXPECT_TRUE(f.txtNazev.Locked());
    EXPECT_TRUE(f.cmbMJ.Locked());
    EXPECT_EQ((QStringList{f.cmbMJ.List(0), f.cmbMJ.List(1)}), (QStringList{"ks", "bal"}));
    f.lblNahled.Click();  // no picture pick in view
    EXPECT_TRUE(services.fileDialogs.empty());
    EXPECT_EQ(f.lblNahled.Caption(), QStringLiteral("Klikněte zde pro načtení náhledu"));
    EXPECT_TRUE(f.Unload());  // nothing asked
}

TEST_F(PriceItemTest, PictureIsScaledIntoThePreviewAndACancelKeepsItsPath)
{
    const QString big = folder().file(QStringLiteral("big.png"));
    const QString small = folder().file(QStringLiteral("small.png"));
    QImage(747, 210, QImage::Format_RGB32).save(big);  // 11205 x 3150 twips
    QImage(40, 20, QImage::Format_RGB32).save(small);
    frmSkladCenikAkt &f = load(pricelist::ChangeItem, QStringLiteral("B"));
    services.openFileAnswers << big;
    f.lblNahled.Click();
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(f.picturePath(), big);
    EXPECT_TRUE(f.imgNahled.Visible());
    EXPECT_EQ(f.imgNahled.Width(), 5600);
    EXPECT_EQ(f.imgNahled.Height(), 1574);  // half to even of 1574.3
    EXPECT_EQ(f.imgNahled.Top(), f.lblNahled.Top() + (3150 - 1574) / 2);
    services.openFileAnswers << small;
    f.imgNahled.Click();
    EXPECT_EQ(f.imgNahled.Width(), 600);
    EXPECT_EQ(f.imgNahled.Left(), f.lblNahled.Left() + 2500);
    services.openFileAnswers << QString();
    f.imgNahled.Click();
    EXPECT_FALSE(f.imgNahled.Visible());
    EXPECT_EQ(f.lblNahled.Caption(), QStringLiteral("Klikněte zde pro načtení náhledu"));
    ASSERT_TRUE(f.SaveItem(true));
    EXPECT_EQ(cell(QStringLiteral("select Soubor from M_Cenik where Ident='B'")), small);
}
