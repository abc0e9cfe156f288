#include "org_fixture.h"
#include "app/modStartup.h"

#include "form_render.h"
#include "grid_mouse.h"
#include "http_server.h"
#include "shown_windows.h"
#include "common/frmQuickHelp.h"

#include "common/modWebPages.h"
#include "common/waitwindows.h"
#include "organisations/frmOrganizaceAkt.h"
#include "organisations/frmOrganizaceKontakty.h"
#include "organisations/frmOrganizaceUcty.h"

#include "platform/forms/modaldriver.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace platform::forms;
using namespace modOrganizace;

namespace {

class EditorTest : public orgtest::OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        modMain::gProgramFolder = folder_->path();
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
        for (const char *s : {"Česká republika", "Slovensko", "Ukrajina"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1) values ('stat', %1, '%2', '%3')")
                     .arg(tridit++)
                     .arg(QString::fromUtf8(s))
                     .arg(QString::fromUtf8(s) == QLatin1String("Ukrajina") ? QString() : QStringLiteral("A")));
        for (const char *s : {"CZK", "EUR"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', %1, '%2')")
                     .arg(tridit++)
                     .arg(QString::fromUtf8(s)));
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1) values ('jazyk', 1, 'Česky', '')"));
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1) values ('jazyk', 2, 'Slovensky', 'A')"));
    }
    void TearDown() override
    {
        gridcell::GridCellEditor::beepHook() = nullptr;
        OrgTest::TearDown();
    }
    // A window loaded for a mode and key; held until the test ends.
    QPointer<frmOrganizaceAkt> editor(quint8 mode, const QString &key)
    {
        QPointer<frmOrganizaceAkt> f = new frmOrganizaceAkt;
        f->setFunkce(mode);
        f->setIco(key);
        f->Load();
        return f;
    }
    void close(QPointer<frmOrganizaceAkt> &f)
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
    }
    void saved(const QString &ico, const QString &extra = QString())
    {
        OrganisationRecord r;
        r.ico = ico;
        r.nazev = QStringLiteral("Uložená");
        r.stat = QStringLiteral("Atlantida");  // no longer in the code list
        r.mena = QStringLiteral("EUR");
        r.ucet = QStringLiteral("19");
        ASSERT_EQ(SaveOrganisation(r, QString(), true, false, QStringLiteral("t")).status,
                  SaveStatus::Saved);
        if (!extra.isEmpty())
            exec(extra);
    }
    int tridit = 1;
    int beeps = 0;
    ModalScript script;
};

} // namespace

TEST_F(EditorTest, NewRecordStartsEmptyAndClosesWithoutAQuestion)
{
    auto f = editor(New, QString());
    EXPECT_EQ(f->Caption(), QStringLiteral("Navádění nové organizace"));
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtSplatnost.Text(), QStringLiteral("14"));
    for (CheckBox *c : {&f->chkIC, &f->chkDph, &f->chkFasDph, &f->chkEU, &f->chkUcetNaFakturu})
        EXPECT_EQ(c->Value(), vbChecked) << c->Name().toStdString();
    EXPECT_EQ(f->chkRegistrace.Value(), vbUnchecked);
    for (ComboBox *c : {&f->cmbDruh, &f->cmbJazyk, &f->cmbStatH, &f->cmbStatZ, &f->cmbMena})
        EXPECT_EQ(c->ListIndex(), -1) << c->Name().toStdString();
    EXPECT_EQ(f->cmbStatH.ListCount(), 3);
    EXPECT_FALSE(f->cmbDUNz.Enabled());  // no right to the export to accounting here
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(services().msgBoxes.empty());
    EXPECT_TRUE(testsupport::renderFormToPng(*editor(New, QString()), folder_->file("editor.png")));
}

TEST_F(EditorTest, ProposedIcCountsAsAnEdit)
{
    auto f = editor(New, QString());
    f->txtIc.setText(QStringLiteral("12345678"));
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")});
    close(f);
}

// The DIČ proposed from the IČ is selected as the box takes the focus, by Tab or by the
// mouse, so the DIČ typed over it replaces it.
TEST_F(EditorTest, TypingOverTheProposedDicReplacesIt)
{
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Tab");
        auto f = editor(New, QString());
        f->Show();
        f->txtIc.setText(QStringLiteral("28683790"));
        f->txtNazev.SetFocus();
        QWidget *dic = f->txtDic.widget();
        if (byMouse)
            QTest::mouseClick(dic, Qt::LeftButton, {}, QPoint(dic->width() - 5, dic->height() / 2));
        else
            dic->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f->txtDic.hasFocus());
        EXPECT_EQ(f->txtDic.SelText(), QStringLiteral("CZ28683790"));
        QTest::keyClicks(dic, QStringLiteral("CZ28683790"));
        EXPECT_EQ(f->txtDic.Text(), QStringLiteral("CZ28683790"));
        close(f);
        // The branch tip of the first activation goes too.
        while (frmQuickHelp *tip = testsupport::shownWindow<frmQuickHelp>(testsupport::saying(frmQuickHelp::tipText(9))))
            tip->Unload();
    }
}

TEST_F(EditorTest, LoadsARecordWithoutEdits)
{
    saved(QStringLiteral("12345678"), QStringLiteral("update F_Organ set Dph=0, Jazyk='Slovensky', EU=0, Druh='D' "
                                                     "where ico='12345678'"));
    exec(QStringLiteral("update F_Organ set Stat='Slovensko' where ico='12345678'"));
    auto f = editor(Change, QStringLiteral("12345678"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Aktualizace údajů organizace"));
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(f->txtNazev.Text(), QStringLiteral("Uložená"));
    EXPECT_EQ(f->cmbDruh.Text(), QStringLiteral("Dodavatel"));
    EXPECT_EQ(f->cmbStatH.Text(), QStringLiteral("Slovensko"));
    EXPECT_EQ(f->chkEU.Value(), vbUnchecked);  // the stored flag wins over the state's
    EXPECT_EQ(f->cmbMena.Text(), QStringLiteral("EUR"));
    // Not a payer: DIČ and IČ DPH grey; the language marked "A" shows IČ DPH.
    EXPECT_FALSE(f->txtDic.Enabled());
    EXPECT_FALSE(f->txtIcDph.Enabled());
    EXPECT_TRUE(f->txtIcDph.Visible());
    f->cmbJazyk.setListIndex(0);
    EXPECT_FALSE(f->txtIcDph.Visible());
    close(f);

    exec(QStringLiteral("insert into F_Organ (ICO, Nazev) values ('[[3]]', 'Bez')"));
    f = editor(View, QStringLiteral("[[3]]"));
    EXPECT_FALSE(f->txtIc.Visible());
    EXPECT_TRUE(f->txtBezIC.Visible());
    EXPECT_EQ(f->txtBezIC.Text(), QStringLiteral("Bez IČ"));
    EXPECT_EQ(f->chkIC.Value(), vbUnchecked);
    EXPECT_EQ(f->Caption(), QStringLiteral("Prohlížení údajů organizace"));
    EXPECT_FALSE(f->cmdSave.Visible());
    EXPECT_FALSE(f->cmdOK.Visible());
    EXPECT_TRUE(f->txtNazev.Locked());
    EXPECT_FALSE(f->cmdAres.Enabled());
    close(f);
}

TEST_F(EditorTest, SaveKeepsValuesMissingFromTheirListsAndReadsTheBoxes)
{
    saved(QStringLiteral("111"));
    auto f = editor(Change, QStringLiteral("111"));
    EXPECT_EQ(f->cmbStatH.ListIndex(), -1);
    f->txtSleva.setText(QStringLiteral("2,5"));
    bool cancel = false;
    f->txtSleva_Validate(cancel);
    EXPECT_EQ(f->txtSleva.Text(), QStringLiteral("2,5"));
    f->txtSplatnost.setText(QStringLiteral("30 dní"));
    f->txtSplatnost_Validate(cancel);
    EXPECT_EQ(f->txtSplatnost.Text(), QStringLiteral("30"));
    f->chkDph.setValue(vbUnchecked);
    EXPECT_EQ(f->txtDic.Text(), QStringLiteral("Neplátce DPH"));
    f->cmbDruh.setListIndex(2);
    f->txtPsc.setText(QStringLiteral("674 01"));   // as people write it
    f->txtZPsc.setText(QStringLiteral("11 000"));
    EXPECT_TRUE(f->bChanged);
    f->cmdOK.setValue(true);
    EXPECT_TRUE(f.isNull() || f->isUnloaded());
    OrganisationRecord r;
    ASSERT_TRUE(LoadOrganisation(QStringLiteral("111"), r));
    EXPECT_EQ(r.stat, QStringLiteral("Atlantida"));
    EXPECT_FLOAT_EQ(float(r.sleva), 2.5f);
    EXPECT_EQ(r.splatnost, 30);
    EXPECT_EQ(r.dic, QStringLiteral("Neplátce DPH"));
    EXPECT_FALSE(r.dph);
    EXPECT_EQ(r.druh, QString());
    EXPECT_EQ(r.psc, QStringLiteral("67401"));
    EXPECT_EQ(r.zPsc, QStringLiteral("11000"));
    EXPECT_EQ(count(QStringLiteral("S_Aktualizace")), 1);
}

TEST_F(EditorTest, SaveThatStaysOpenBecomesAChangeUnderTheLock)
{
    auto f = editor(New, QString());
    f->chkIC.setValue(vbUnchecked);
    f->txtNazev.setText(QStringLiteral("Bez IČ s.r.o."));
    EXPECT_EQ(f->chkDph.Value(), vbUnchecked);
    f->cmdSave.setValue(true);
    EXPECT_EQ(script.opened().count(QStringLiteral("SaveBox")), 1);
    EXPECT_EQ(f->Ico(), QStringLiteral("[[1]]"));
    EXPECT_EQ(f->Funkce(), Change);
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(count(QStringLiteral("S_Kont where Aplkod='FI' and Aplikace='[[1]]'")), 1);
    // A second save updates the same row.
    f->txtNazev.setText(QStringLiteral("Přejmenovaná"));
    f->cmdSave.setValue(true);
    EXPECT_EQ(count(QStringLiteral("F_Organ")), 1);
    EXPECT_EQ(value(QStringLiteral("select Nazev from F_Organ")), QStringLiteral("Přejmenovaná"));
    f->Unload();
    EXPECT_EQ(count(QStringLiteral("S_Kont where Aplkod='FI'")), 0);
}

TEST_F(EditorTest, RefusedSaveShowsNoConfirmation)
{
    saved(QStringLiteral("222"));
    auto f = editor(New, QString());
    f->txtIc.setText(QStringLiteral("222"));
    f->cmdSave.setValue(true);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Organizace s tímto identifikačním číslem je již založena.")});
    EXPECT_EQ(script.opened().count(QStringLiteral("SaveBox")), 0);
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Navádění nové organizace"));
    close(f);
}

TEST_F(EditorTest, TheArchiveViewRefusesTheSave)
{
    modMain::gArchiveMode = true;
    auto f = editor(New, QString());
    f->txtIc.setText(QStringLiteral("333"));
    f->txtNazev.setText(QStringLiteral("Archivní s.r.o."));
    f->cmdSave.setValue(true);
    modMain::gArchiveMode = false;
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Archivní data jsou jen pro čtení. Změny nelze uložit.")});
    EXPECT_EQ(count(QStringLiteral("F_Organ")), 0);
    EXPECT_TRUE(f->bChanged);
    close(f);
}

TEST_F(EditorTest, ChildWindowsNeedASavedRecord)
{
    auto f = editor(New, QString());
    f->cmdKontakty.setValue(true);
    f->cmdUcty.setValue(true);
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("Údaje organizace byly změněny. Uložte změny a akci opakujte.")));
    EXPECT_TRUE(script.opened().isEmpty());
    close(f);
}

TEST_F(EditorTest, ContactsThroughTheCellEditor)
{
    saved(QStringLiteral("333"));
    auto f = editor(Change, QStringLiteral("333"));
    script.on<frmOrganizaceKontakty>([](frmOrganizaceKontakty &k) {
        EXPECT_EQ(k.Caption(), QStringLiteral("Kontakty organizace"));
        k.cmdAdd.setValue(true);
        int key = 'J';
        k.cellEditor().StartEdit(key);
        ASSERT_TRUE(k.txtedit.Visible());
        k.txtedit.setText(QStringLiteral("Jana Nová"));
        k.cmdAdd.setValue(true);  // the open cell is committed first
        k.cmdOK.setValue(true);   // OK straight after typing keeps the value
    });
    f->cmdKontakty.setValue(true);
    const auto rows = LoadContacts(QStringLiteral("333"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].jmeno, QString());
    EXPECT_EQ(rows[1].jmeno, QStringLiteral("Jana Nová"));
    close(f);

    // View mode: only Konec, every key on the grid only beeps.
    auto v = editor(View, QStringLiteral("333"));
    script.on<frmOrganizaceKontakty>([](frmOrganizaceKontakty &k) {
        EXPECT_EQ(k.Caption(), QStringLiteral("Prohlížení kontaktů organizace"));
        EXPECT_FALSE(k.cmdOK.Visible());
        EXPECT_FALSE(k.cmdAdd.Visible());
        k.flg.setRow(1);
        k.cellEditor().StartEdit('x');
        EXPECT_FALSE(k.txtedit.Visible());
    });
    v->cmdKontakty.setValue(true);
    EXPECT_EQ(beeps, 1);
    close(v);
}

TEST_F(EditorTest, AccountsThroughTheCellEditorMirrorTheMainAccount)
{
    saved(QStringLiteral("444"));
    auto f = editor(Change, QStringLiteral("444"));
    script.on<frmOrganizaceUcty>([this](frmOrganizaceUcty &u) {
        ASSERT_EQ(u.flg.Rows(), 2);
        EXPECT_EQ(u.flg.TextMatrix(1, 0), QStringLiteral("Hlavní účet"));
        EXPECT_EQ(u.flg.TextMatrix(1, 1), QStringLiteral("Ne"));
        // A wrong number is warned about and kept; an emptied one keeps the old.
        u.flg.setRow(1);
        u.flg.setCol(3);
        u.cellEditor().StartEdit('1');
        u.txtedit.setText(QStringLiteral("1234"));
        u.cellEditor().CommitCellEdit();
        EXPECT_EQ(u.flg.TextMatrix(1, 3), QStringLiteral("1234"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Špatně zadaný účet.")});
        u.cellEditor().StartEdit(32);
        u.txtedit.setText(QStringLiteral("  "));
        u.cellEditor().CommitCellEdit();
        EXPECT_EQ(u.flg.TextMatrix(1, 3), QStringLiteral("1234"));
        // The currency list, then "Registr." chosen from its list.
        u.flg.setCol(6);
        u.cellEditor().StartEdit(32);
        ASSERT_TRUE(u.cmbEdit.Visible());
        EXPECT_EQ(u.cmbEdit.ListCount(), 2);
        EXPECT_EQ(u.cmbEdit.Text(), QStringLiteral("EUR"));
        u.cmbEdit.setListIndex(0);
        u.cellEditor().CommitCellEdit();
        u.flg.setCol(1);
        u.cellEditor().StartEdit(32);
        u.cmbEdit.setListIndex(0);
        u.cellEditor().CommitCellEdit();
        // A second account typed and OK pressed at once.
        u.cmdAdd.setValue(true);
        u.flg.setCol(3);
        u.cellEditor().StartEdit('1');
        u.txtedit.setText(QStringLiteral("19"));
        u.cmdOK.setValue(true);
    });
    f->cmdUcty.setValue(true);
    EXPECT_EQ(f->txtUcet.Text(), QStringLiteral("1234"));
    EXPECT_EQ(f->cmbMena.Text(), QStringLiteral("CZK"));
    EXPECT_EQ(f->chkRegistrace.Value(), vbChecked);
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(value(QStringLiteral("select Ucet from F_OrganUcty where ico='444' and Radek=1")), QStringLiteral("19"));
    EXPECT_EQ(value(QStringLiteral("select Ucet from F_Organ where ico='444'")), QStringLiteral("19"));
    f->cmdOK.setValue(true);
    EXPECT_EQ(value(QStringLiteral("select Ucet from F_Organ where ico='444'")), QStringLiteral("1234"));
    EXPECT_EQ(value(QStringLiteral("select Mena from F_Organ where ico='444'")), QStringLiteral("CZK"));
}

TEST_F(EditorTest, RegisterLookupFillsTheFields)
{
    testsupport::TestHttpServer server;
    modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::BusinessRegister),
                              server.baseUrl() + QStringLiteral("/"));
    server.serve(QStringLiteral("/cgi-bin/ares/darv_bas.cgi"),
                 "<D:PZA>1</D:PZA><D:OF zdroj=\"OR\">ARES firma</D:OF><D:NU>Nová</D:NU><D:CD>3</D:CD>"
                 "<D:N>Kyjev</D:N><D:PSC>01001</D:PSC><D:NS>Ukrajina</D:NS><D:PSU>NNNNNNN</D:PSU>");
    auto f = editor(New, QString());
    f->txtIc.setText(QStringLiteral("27074358"));
    f->txtJmeno.setText(QStringLiteral("zůstává"));
    f->cmdAres.setValue(true);
    EXPECT_EQ(f->txtNazev.Text(), QStringLiteral("ARES firma"));
    EXPECT_EQ(f->txtUlice.Text(), QStringLiteral("Nová 3"));
    EXPECT_EQ(f->txtMesto.Text(), QStringLiteral("Kyjev"));
    EXPECT_EQ(f->cmbStatH.Text(), QStringLiteral("Ukrajina"));
    EXPECT_EQ(f->chkEU.Value(), vbUnchecked);
    EXPECT_EQ(f->chkDph.Value(), vbUnchecked);
    EXPECT_EQ(f->txtDic.Text(), QStringLiteral("Neplátce DPH"));
    EXPECT_EQ(f->txtJmeno.Text(), QStringLiteral("zůstává"));
    close(f);
}

TEST_F(EditorTest, NewOrganisationFromTheMenuSavesAndTellsTheListeners)
{
    QStringList keys;
    frmOrganizaceAkt::afterSave().push_back([&keys](const QString &k) { keys << k; });
    QPointer<frmQuickHelp> tip;
    script.on<frmOrganizaceAkt>([&tip](frmOrganizaceAkt &f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Navádění nové organizace"));
        // The first activation shows the branch tip, which closes itself and leaves the
        // keyboard to the IČ box under it: what the user types meanwhile goes there.
        tip = testsupport::waitForShownWindow<frmQuickHelp>(
            testsupport::sayingFirst(QStringLiteral("Pro zápis závodu organizace použijte '/'")));
        ASSERT_TRUE(tip);
        // Its own timer held: what is checked below is where the typing goes and that the
        // tip goes with the editor, however long a loaded machine takes to type.
        tip->tmr.setEnabled(false);
        EXPECT_EQ(QApplication::activeWindow(), f.windowWidget());
        QWidget *typedInto = QApplication::focusWidget();
        ASSERT_TRUE(typedInto);
        EXPECT_EQ(typedInto, f.txtIc.focusWidget());
        QTest::keyClicks(typedInto, QStringLiteral("87654321"));
        EXPECT_EQ(f.txtIc.Text(), QStringLiteral("87654321"));
        EXPECT_TRUE(tip->Visible());
        f.txtNazev.setText(QStringLiteral("Z menu"));
        f.cmdOK.setValue(true);
    });
    frmOrganizaceAkt::NewOrganisation();
    frmOrganizaceAkt::afterSave().clear();
    EXPECT_EQ(keys, QStringList{QStringLiteral("87654321")});
    EXPECT_EQ(value(QStringLiteral("select Nazev from F_Organ where ico='87654321'")), QStringLiteral("Z menu"));
    EXPECT_TRUE(script.unhandled().isEmpty());
    // The tip stood over the editor and went with it.
    platform::forms::DoEvents();
    EXPECT_TRUE(!tip || tip->isUnloaded());
}

TEST_F(EditorTest, DeleteQuestionsNameTheRow)
{
    std::vector<AccountRow> rows(3);
    rows[0].popis = QStringLiteral("Hlavní účet");
    rows[1].predUcet = QStringLiteral("19");
    rows[1].ucet = QStringLiteral("2000145399");
    rows[1].kodB = QStringLiteral("0800");
    rows[2].ucet = QStringLiteral("123");
    rows[2].kodB = QStringLiteral("0100");
    ASSERT_TRUE(SaveAccounts(QStringLiteral("9"), rows, QStringLiteral("t")));
    services().msgBoxAnswers.clear();
    for (int a : {platform::vbYes, platform::vbYes, platform::vbNo, platform::vbYes})
        services().msgBoxAnswers.enqueue(a);
    script.on<frmOrganizaceUcty>([](frmOrganizaceUcty &w) {
        for (int row : {3, 2, 1}) {
            w.flg.setRow(row);
            w.cmdDel.setValue(true);
        }
        w.cmdOK.setValue(true);
    });
    frmOrganizaceUcty::Zobraz(QStringLiteral("9"), Change);
    ASSERT_GE(services().msgBoxes.size(), 3u);
    EXPECT_EQ(services().msgBoxes[0].text, QStringLiteral("Zrušit řádek\r\n\r\n123/0100?"));
    EXPECT_EQ(services().msgBoxes[1].text, QStringLiteral("Zrušit řádek\r\n\r\n19-2000145399/0800?"));
    EXPECT_EQ(services().msgBoxes[2].text, QStringLiteral("Zrušit řádek\r\n\r\nHlavní účet?"));
    EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Účty organizace"));
    // The first row was kept (No): it and nothing else remains, as row 0.
    const auto left = LoadAccounts(QStringLiteral("9"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].popis, QStringLiteral("Hlavní účet"));
}

TEST_F(EditorTest, AWrongAccountNumberMayBeKept)
{
    auto f = editor(New, QString());
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->txtUcet.setText(QStringLiteral("1234"));
    bool cancel = false;
    f->txtUcet_Validate(cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    f->txtUcet_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("Špatně zadaný účet. Pokračovat?")));
    EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Kontrola na správnost účtu"));
    services().msgBoxes.clear();
    f->txtUcet.setText(QStringLiteral("2000145399"));
    f->txtUcet_Validate(cancel);
    EXPECT_TRUE(services().msgBoxes.empty());
    close(f);
}

// A real click on the caption row of the contacts' and the accounts' grid leaves the
// current cell where it was: their grids have no mouse-up handling.
TEST_F(EditorTest, AHeaderClickLeavesTheCurrentCellOfTheContactsAndAccounts)
{
    ContactRow jana, petr;
    jana.jmeno = QStringLiteral("Jana");
    petr.jmeno = QStringLiteral("Petr");
    ASSERT_TRUE(SaveContacts(QStringLiteral("9"), {jana, petr}, QStringLiteral("t")));
    AccountRow main, second;
    main.popis = QStringLiteral("Hlavní účet");
    second.ucet = QStringLiteral("123");
    ASSERT_TRUE(SaveAccounts(QStringLiteral("9"), {main, second}, QStringLiteral("t")));
    auto clickCaption = [](OrganisationRowsWindow &w) -> QString {
        w.Show();
        QApplication::setActiveWindow(w.windowWidget()->window());
        DoEvents();
        testsupport::ClickCell(w.flg, 2, 1);
        DoEvents();
        if (w.flg.Row() != 2 || w.flg.Col() != 1)
            return QStringLiteral("the click on a cell made %1,%2 current").arg(w.flg.Row()).arg(w.flg.Col());
        testsupport::ClickCell(w.flg, 0, 3);
        DoEvents();
        const QString moved = w.flg.Row() == 2 && w.flg.Col() == 1
                                  ? QString()
                                  : QStringLiteral("current %1,%2 after the caption click").arg(w.flg.Row()).arg(w.flg.Col());
        w.cmdEnd.setValue(true);
        return moved;
    };
    struct Road {
        const char *what;
        std::function<void()> open;
    };
    QString result;
    script.on<frmOrganizaceKontakty>([&](frmOrganizaceKontakty &w) { result = clickCaption(w); });
    script.on<frmOrganizaceUcty>([&](frmOrganizaceUcty &w) { result = clickCaption(w); });
    const Road roads[] = {
        {"contacts", [] { frmOrganizaceKontakty::Zobraz(QStringLiteral("9"), Change); }},
        {"accounts", [] { frmOrganizaceUcty::Zobraz(QStringLiteral("9"), Change); }},
    };
    for (const Road &r : roads) {
        result = QStringLiteral("not opened");
        r.open();
        EXPECT_EQ(result.toStdString(), "") << r.what;
    }
}
