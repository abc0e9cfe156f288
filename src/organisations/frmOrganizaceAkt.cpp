#include "frmOrganizaceAkt.h"

#include "lookup/frmZobrazCis.h"

#include "common/mainWindowHooks.h"
#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "common/editorKeys.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "frmOrganizaceKontakty.h"
#include "frmOrganizaceUcty.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/menu.h"

#include <QPointer>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;
using namespace modOrganizace;

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
const QString kFunctionLock = QStringLiteral("FI");

constexpr double kRow = 330;
constexpr double kBoxH = 285;

void row(Label &l, Control &c, double top, double labelLeft, double boxLeft, double boxWidth)
{
    l.Move(labelLeft, top + 30, boxLeft - labelLeft - 60, 225);
    c.Move(boxLeft, top, boxWidth, kBoxH);
}

QString numberText(double v)
{
    QString s = QString::number(v, 'g', 7);
    s.replace(QLatin1Char('.'), platform::regional().decimalSeparator());
    return s;
}

} // namespace

frmOrganizaceAkt::frmOrganizaceAkt()
    : Form(QStringLiteral("frmOrganizaceAkt")),
      fraZaklad(*this, QStringLiteral("fraZaklad")),
      lblIc(fraZaklad, QStringLiteral("lblIc")),
      txtBezIC(fraZaklad, QStringLiteral("txtBezIC")),
      txtIc(fraZaklad, QStringLiteral("txtIc")),
      cmdAres(fraZaklad, QStringLiteral("cmdAres")),
      chkIC(fraZaklad, QStringLiteral("chkIC")),
      chkDph(fraZaklad, QStringLiteral("chkDph")),
      lblDic(fraZaklad, QStringLiteral("lblDic")),
      txtDic(fraZaklad, QStringLiteral("txtDic")),
      lblIcDph(fraZaklad, QStringLiteral("lblIcDph")),
      txtIcDph(fraZaklad, QStringLiteral("txtIcDph")),
      chkFasDph(fraZaklad, QStringLiteral("chkFasDph")),
      lblNazev(fraZaklad, QStringLiteral("lblNazev")),
      txtNazev(fraZaklad, QStringLiteral("txtNazev")),
      lblDruh(fraZaklad, QStringLiteral("lblDruh")),
      cmbDruh(fraZaklad, QStringLiteral("cmbDruh"), -1, vbComboDropdownList),
      lblJazyk(fraZaklad, QStringLiteral("lblJazyk")),
      cmbJazyk(fraZaklad, QStringLiteral("cmbJazyk"), -1, vbComboDropdownList),
      lblSkupina(fraZaklad, QStringLiteral("lblSkupina")),
      txtSkupina(fraZaklad, QStringLiteral("txtSkupina")),
      lblPozn(fraZaklad, QStringLiteral("lblPozn")),
      txtPozn(fraZaklad, QStringLiteral("txtPozn")),
      lblSleva(fraZaklad, QStringLiteral("lblSleva")),
      txtSleva(fraZaklad, QStringLiteral("txtSleva")),
      lblProc(fraZaklad, QStringLiteral("lblProc")),
      lblSplatnost(fraZaklad, QStringLiteral("lblSplatnost")),
      txtSplatnost(fraZaklad, QStringLiteral("txtSplatnost")),
      lblMobil(fraZaklad, QStringLiteral("lblMobil")),
      txtMobil(fraZaklad, QStringLiteral("txtMobil")),
      lblTelefon(fraZaklad, QStringLiteral("lblTelefon")),
      txtTelefon(fraZaklad, QStringLiteral("txtTelefon")),
      lblFax(fraZaklad, QStringLiteral("lblFax")),
      txtFax(fraZaklad, QStringLiteral("txtFax")),
      lblEmail(fraZaklad, QStringLiteral("lblEmail")),
      txtEmail(fraZaklad, QStringLiteral("txtEmail")),
      lblWww(fraZaklad, QStringLiteral("lblWww")),
      txtWww(fraZaklad, QStringLiteral("txtWww")),
      fraHlavni(*this, QStringLiteral("fraHlavni")),
      lblJmeno(fraHlavni, QStringLiteral("lblJmeno")),
      txtJmeno(fraHlavni, QStringLiteral("txtJmeno")),
      lblUlice(fraHlavni, QStringLiteral("lblUlice")),
      txtUlice(fraHlavni, QStringLiteral("txtUlice")),
      lblMesto(fraHlavni, QStringLiteral("lblMesto")),
      txtMesto(fraHlavni, QStringLiteral("txtMesto")),
      lblPsc(fraHlavni, QStringLiteral("lblPsc")),
      txtPsc(fraHlavni, QStringLiteral("txtPsc")),
      lblStatH(fraHlavni, QStringLiteral("lblStatH")),
      cmbStatH(fraHlavni, QStringLiteral("cmbStatH"), -1, vbComboDropdownList),
      chkEU(fraHlavni, QStringLiteral("chkEU")),
      fraZasilaci(*this, QStringLiteral("fraZasilaci")),
      lblZJmeno(fraZasilaci, QStringLiteral("lblZJmeno")),
      txtZJmeno(fraZasilaci, QStringLiteral("txtZJmeno")),
      lblZUlice(fraZasilaci, QStringLiteral("lblZUlice")),
      txtZUlice(fraZasilaci, QStringLiteral("txtZUlice")),
      lblZMesto(fraZasilaci, QStringLiteral("lblZMesto")),
      txtZMesto(fraZasilaci, QStringLiteral("txtZMesto")),
      lblZPsc(fraZasilaci, QStringLiteral("lblZPsc")),
      txtZPsc(fraZasilaci, QStringLiteral("txtZPsc")),
      lblStatZ(fraZasilaci, QStringLiteral("lblStatZ")),
      cmbStatZ(fraZasilaci, QStringLiteral("cmbStatZ"), -1, vbComboDropdownList),
      fraUcet(*this, QStringLiteral("fraUcet")),
      lblUcet(fraUcet, QStringLiteral("lblUcet")),
      txtPredUcet(fraUcet, QStringLiteral("txtPredUcet")),
      txtUcet(fraUcet, QStringLiteral("txtUcet")),
      txtKodB(fraUcet, QStringLiteral("txtKodB")),
      lblMena(fraUcet, QStringLiteral("lblMena")),
      cmbMena(fraUcet, QStringLiteral("cmbMena"), -1, vbComboDropdownList),
      lblBanka(fraUcet, QStringLiteral("lblBanka")),
      txtBanka(fraUcet, QStringLiteral("txtBanka")),
      lblIban(fraUcet, QStringLiteral("lblIban")),
      txtIban(fraUcet, QStringLiteral("txtIban")),
      chkRegistrace(fraUcet, QStringLiteral("chkRegistrace")),
      lblBic(fraUcet, QStringLiteral("lblBic")),
      txtBic(fraUcet, QStringLiteral("txtBic")),
      chkUcetNaFakturu(fraUcet, QStringLiteral("chkUcetNaFakturu")),
      fraUcto(*this, QStringLiteral("fraUcto")),
      lblNakup(fraUcto, QStringLiteral("lblNakup")),
      cmbDUNz(fraUcto, QStringLiteral("cmbDUNz"), -1, vbComboDropdownList),
      cmbDUNs(fraUcto, QStringLiteral("cmbDUNs"), -1, vbComboDropdownList),
      lblProdej(fraUcto, QStringLiteral("lblProdej")),
      cmbDUPz(fraUcto, QStringLiteral("cmbDUPz"), -1, vbComboDropdownList),
      cmbDUPs(fraUcto, QStringLiteral("cmbDUPs"), -1, vbComboDropdownList),
      chkArchiv(*this, QStringLiteral("chkArchiv")),
      cmdUcty(*this, QStringLiteral("cmdUcty")),
      cmdKontakty(*this, QStringLiteral("cmdKontakty")),
      cmdSave(*this, QStringLiteral("cmdSave")),
      cmdOK(*this, QStringLiteral("cmdOK")),
      cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setCaption(QStringLiteral("Aktualizace údajů organizace"));
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(9840, 7140);
    designBasics();
    designAddresses();
    designButtons();
}

// The frame of the basic data, row by row.
void frmOrganizaceAkt::designBasics()
{
    // ---- Základní údaje ----
    fraZaklad.setCaption(QStringLiteral("Základní údaje"));
    fraZaklad.Move(120, 60, 4800, 5280);
    const double L = 120, B = 1500, W = 3150;
    double y = 270;
    lblIc.setCaption(QStringLiteral("IČ"));
    // Narrow enough for "ARES" and "Organizace s IČ" whole beside it.
    row(lblIc, txtIc, y, L, B, 1080);
    txtBezIC.Move(B, y, 1080, kBoxH);
    txtBezIC.setText(QStringLiteral("Bez IČ"));
    txtBezIC.setLocked(true);
    txtBezIC.setTabStop(false);
    txtBezIC.setBackColor(systemColor(vbActiveBorder));
    txtBezIC.setMaxLength(14);
    txtIc.setMaxLength(14);
    txtIc.setToolTipText(QStringLiteral("Pro zápis závodu organizace použijte znak '/'. Např. 12345678/100"));
    cmdAres.Move(B + 1140, y - 15, 420, 315);
    cmdAres.setCaption(QStringLiteral("ARES"));
    cmdAres.setFontSize(6);
    cmdAres.setToolTipText(QStringLiteral("Administrativní registr ekonomických subjektů"));
    chkIC.setCaption(QStringLiteral("Organizace s IČ"));
    chkIC.Move(B + 1590, y, 1590, kBoxH);
    y += kRow;
    chkDph.setCaption(QStringLiteral("Plátce DPH"));
    chkDph.Move(L, y, 1300, kBoxH);
    chkFasDph.setCaption(QStringLiteral("Přednastavit doklady s DPH"));
    chkFasDph.Move(B, y, W, kBoxH);
    chkFasDph.setToolTipText(QStringLiteral("Nový doklad bude nastaven s/bez  DPH"));
    y += kRow;
    lblDic.setCaption(QStringLiteral("DIČ"));
    row(lblDic, txtDic, y, L, B, W);
    txtDic.setMaxLength(50);
    y += kRow;
    lblIcDph.setCaption(QStringLiteral("IČ DPH"));
    row(lblIcDph, txtIcDph, y, L, B, W);
    txtIcDph.setMaxLength(50);
    txtIcDph.setToolTipText(QStringLiteral("IČ DPH"));
    y += kRow;
    lblNazev.setCaption(QStringLiteral("Název"));
    row(lblNazev, txtNazev, y, L, B, W);
    txtNazev.setMaxLength(60);
    y += kRow;
    lblDruh.setCaption(QStringLiteral("Druh"));
    row(lblDruh, cmbDruh, y, L, B, W);
    y += kRow;
    lblJazyk.setCaption(QStringLiteral("Jazyk"));
    row(lblJazyk, cmbJazyk, y, L, B, W);
    y += kRow;
    lblSkupina.setCaption(QStringLiteral("Skupina"));
    row(lblSkupina, txtSkupina, y, L, B, W);
    txtSkupina.setMaxLength(20);
    y += kRow;
    lblPozn.setCaption(QStringLiteral("Pozn."));
    row(lblPozn, txtPozn, y, L, B, W);
    txtPozn.setMaxLength(50);
    y += kRow;
    lblSleva.setCaption(QStringLiteral("Sleva"));
    row(lblSleva, txtSleva, y, L, B, 600);
    txtSleva.setMaxLength(4);
    txtSleva.setAlignment(vbCenter);
    lblProc.setCaption(QStringLiteral("%"));
    lblProc.Move(B + 660, y + 30, 200, 225);
    lblSplatnost.setCaption(QStringLiteral("Splatnost (dny)"));
    lblSplatnost.Move(B + 1000, y + 30, 1400, 225);
    lblSplatnost.setAlignment(vbRightJustify);
    txtSplatnost.Move(B + 2550, y, 600, kBoxH);
    txtSplatnost.setMaxLength(3);
    txtSplatnost.setAlignment(vbCenter);
    txtSplatnost.setToolTipText(QStringLiteral("Splatnost faktur"));
    y += kRow;
    // The columns hold 25 characters.
    lblMobil.setCaption(QStringLiteral("Mobil"));
    row(lblMobil, txtMobil, y, L, B, W);
    txtMobil.setMaxLength(25);
    txtMobil.setToolTipText(QStringLiteral("Číslo na mobilní telefon"));
    y += kRow;
    lblTelefon.setCaption(QStringLiteral("Telefon"));
    row(lblTelefon, txtTelefon, y, L, B, W);
    txtTelefon.setMaxLength(25);
    txtTelefon.setToolTipText(QStringLiteral("Druhý telefon (pevná linka, ...)"));
    y += kRow;
    lblFax.setCaption(QStringLiteral("Fax"));
    row(lblFax, txtFax, y, L, B, W);
    txtFax.setMaxLength(25);
    txtFax.setToolTipText(QStringLiteral("Číslo faxu"));
    y += kRow;
    lblEmail.setCaption(QStringLiteral("E-mail"));
    row(lblEmail, txtEmail, y, L, B, W);
    txtEmail.setMaxLength(200);
    txtEmail.setToolTipText(QStringLiteral("E-mailová adresa (info@firma.cz)"));
    y += kRow;
    lblWww.setCaption(QStringLiteral("WWW"));
    row(lblWww, txtWww, y, L, B, W);
    txtWww.setMaxLength(40);
    txtWww.setToolTipText(QStringLiteral("Webová adresa (www.firma.cz)"));
}

// The main and the shipping address, the bank account and the accounting kinds.
void frmOrganizaceAkt::designAddresses()
{
    // ---- Hlavní adresa ----
    const double RL = 120, RB = 900, RW = 3540;
    fraHlavni.setCaption(QStringLiteral("Hlavní adresa"));
    fraHlavni.Move(5040, 60, 4680, 1950);
    double y = 270;
    lblJmeno.setCaption(QStringLiteral("Jméno"));
    row(lblJmeno, txtJmeno, y, RL, RB, RW);
    txtJmeno.setMaxLength(60);
    y += kRow;
    lblUlice.setCaption(QStringLiteral("Ulice"));
    row(lblUlice, txtUlice, y, RL, RB, RW);
    txtUlice.setMaxLength(40);
    y += kRow;
    lblMesto.setCaption(QStringLiteral("Město"));
    row(lblMesto, txtMesto, y, RL, RB, RW);
    txtMesto.setMaxLength(40);
    y += kRow;
    lblPsc.setCaption(QStringLiteral("PSČ"));
    row(lblPsc, txtPsc, y, RL, RB, 900);
    txtPsc.setMaxLength(6);  // room for the blank of "674 01"
    y += kRow;
    lblStatH.setCaption(QStringLiteral("Stát"));
    row(lblStatH, cmbStatH, y, RL, RB, 2700);
    chkEU.setCaption(QStringLiteral("EU"));
    chkEU.Move(RB + 2800, y, 700, kBoxH);
    chkEU.setToolTipText(QStringLiteral("Organizace sídlí v členském státu Evropské unie"));

    // ---- Zasílací adresa ----
    fraZasilaci.setCaption(QStringLiteral("Zasílací adresa"));
    fraZasilaci.Move(5040, 2070, 4680, 1950);
    y = 270;
    lblZJmeno.setCaption(QStringLiteral("Jméno"));
    row(lblZJmeno, txtZJmeno, y, RL, RB, RW);
    txtZJmeno.setMaxLength(60);
    y += kRow;
    lblZUlice.setCaption(QStringLiteral("Ulice"));
    row(lblZUlice, txtZUlice, y, RL, RB, RW);
    txtZUlice.setMaxLength(40);
    y += kRow;
    lblZMesto.setCaption(QStringLiteral("Město"));
    row(lblZMesto, txtZMesto, y, RL, RB, RW);
    txtZMesto.setMaxLength(40);
    y += kRow;
    lblZPsc.setCaption(QStringLiteral("PSČ"));
    row(lblZPsc, txtZPsc, y, RL, RB, 900);
    txtZPsc.setMaxLength(6);
    y += kRow;
    lblStatZ.setCaption(QStringLiteral("Stát"));
    row(lblStatZ, cmbStatZ, y, RL, RB, 2700);

    // ---- Bankovní spojení ----
    fraUcet.setCaption(QStringLiteral("Bankovní spojení - hlavní účet"));
    fraUcet.Move(5040, 4080, 4680, 1950);
    y = 270;
    lblUcet.setCaption(QStringLiteral("Účet"));
    row(lblUcet, txtPredUcet, y, RL, RB, 700);
    txtPredUcet.setMaxLength(6);
    txtPredUcet.setToolTipText(QStringLiteral("Předčíslí účtu"));
    txtUcet.Move(RB + 760, y, 1400, kBoxH);
    // The column holds ten digits.
    txtUcet.setMaxLength(10);
    txtUcet.setToolTipText(QStringLiteral("Základ účtu"));
    txtKodB.Move(RB + 2220, y, 700, kBoxH);
    txtKodB.setMaxLength(8);
    txtKodB.setToolTipText(QStringLiteral("Kód banky"));
    y += kRow;
    lblMena.setCaption(QStringLiteral("Měna"));
    row(lblMena, cmbMena, y, RL, RB, 1000);
    cmbMena.setToolTipText(QStringLiteral("Měna pro aktuální jazyk"));
    y += kRow;
    lblBanka.setCaption(QStringLiteral("Banka"));
    row(lblBanka, txtBanka, y, RL, RB, RW);
    txtBanka.setMaxLength(40);
    txtBanka.setToolTipText(QStringLiteral("Název bankovního ústavu"));
    y += kRow;
    lblIban.setCaption(QStringLiteral("IBAN"));
    row(lblIban, txtIban, y, RL, RB, 2350);
    txtIban.setMaxLength(40);
    chkRegistrace.setCaption(QStringLiteral("Registrace"));
    chkRegistrace.Move(RB + 2420, y, 1200, kBoxH);
    chkRegistrace.setToolTipText(QStringLiteral("Účet je registrován v registru plátců DPH "));
    y += kRow;
    lblBic.setCaption(QStringLiteral("SWIFT"));
    row(lblBic, txtBic, y, RL, RB, 1600);
    txtBic.setMaxLength(40);
    txtBic.setToolTipText(QStringLiteral("SWIFT (BIC)"));
    chkUcetNaFakturu.setCaption(QStringLiteral("Tisk na fakturu"));
    chkUcetNaFakturu.Move(RB + 1700, y, 1800, kBoxH);
    chkUcetNaFakturu.setToolTipText(QStringLiteral("Tisk účtu organizace na fakturu"));

    // ---- Druh účtování ----
    fraUcto.setCaption(QStringLiteral("Druh účtování pro export"));
    fraUcto.Move(120, 5400, 4800, 1020);
    lblNakup.setCaption(QStringLiteral("Nákup zboží/služeb"));
    lblNakup.Move(120, 300, 1500, 225);
    cmbDUNz.Move(1700, 270, 1450, kBoxH);
    cmbDUNs.Move(3220, 270, 1450, kBoxH);
    lblProdej.setCaption(QStringLiteral("Prodej zboží/služeb"));
    lblProdej.Move(120, 630, 1500, 225);
    cmbDUPz.Move(1700, 600, 1450, kBoxH);
    cmbDUPs.Move(3220, 600, 1450, kBoxH);
    cmbDUNz.setToolTipText(QStringLiteral("Nákup zboží"));
    cmbDUNs.setToolTipText(QStringLiteral("Nákup služeb"));
    cmbDUPz.setToolTipText(QStringLiteral("Prodej zboží"));
    cmbDUPs.setToolTipText(QStringLiteral("Prodej služeb"));
}

// The controls outside the frames, the new-record state and the events.
void frmOrganizaceAkt::designButtons()
{
    // ---- outside the frames ----
    chkArchiv.setCaption(QStringLiteral("Archivní organizace"));
    chkArchiv.Move(120, 6600, 2000, kBoxH);
    cmdUcty.setCaption(QStringLiteral("Bankovní účty"));
    cmdKontakty.setCaption(QStringLiteral("Ko&ntakty"));
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdSave.setToolTipText(QStringLiteral("Uložení dat"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení aktualizace"));
    double x = 2280;
    for (CommandButton *b : {&cmdUcty, &cmdKontakty, &cmdSave, &cmdOK, &cmdEnd}) {
        b->Move(x, 6540, 1380, 375);
        x += 1500;
    }

    // New-record state.
    txtSleva.setText(QStringLiteral("0"));
    txtSplatnost.setText(QStringLiteral("14"));
    for (CheckBox *c : {&chkIC, &chkDph, &chkFasDph, &chkEU, &chkUcetNaFakturu})
        c->setValue(vbChecked);
    lblIcDph.setVisible(false);
    txtIcDph.setVisible(false);

    for (TextBox *t : {&txtBanka, &txtBic, &txtDic, &txtEmail, &txtFax, &txtIban, &txtIc, &txtIcDph, &txtJmeno,
                       &txtKodB, &txtMesto, &txtMobil, &txtNazev, &txtPozn, &txtPredUcet, &txtPsc, &txtSkupina,
                       &txtSleva, &txtSplatnost, &txtTelefon, &txtUcet, &txtUlice, &txtWww, &txtZJmeno, &txtZMesto,
                       &txtZPsc, &txtZUlice})
        t->Change = [this] { bChanged = true; };
    for (CheckBox *c : {&chkArchiv, &chkEU, &chkFasDph, &chkRegistrace, &chkUcetNaFakturu})
        c->Click = [this] { bChanged = true; };
    for (ComboBox *c : {&cmbDruh, &cmbMena, &cmbStatZ, &cmbDUNz, &cmbDUNs, &cmbDUPz, &cmbDUPs})
        c->Click = [this] { bChanged = true; };
    FORMS_ON(chkIC, Click);
    FORMS_ON(chkDph, Click);
    FORMS_ON(cmbJazyk, Click);
    FORMS_ON(cmbStatH, Click);
    FORMS_ON(txtDic, GotFocus);
    FORMS_ON(txtIcDph, GotFocus);
    FORMS_ON(txtIc, LostFocus);
    FORMS_ON(txtSleva, Validate);
    FORMS_ON(txtSplatnost, Validate);
    FORMS_ON(txtUcet, Validate);
    FORMS_ON(cmdAres, Click);
    FORMS_ON(cmdKontakty, Click);
    FORMS_ON(cmdUcty, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
}

void frmOrganizaceAkt::NewOrganisation()
{
    QPointer<frmOrganizaceAkt> f = new frmOrganizaceAkt;
    f->setFunkce(New);
    f->setIco(QString());
    f->Show(vbModal);
    if (f && !f->isUnloaded()) {
        f->bChanged = false;
        f->Unload();
    }
}

bool frmOrganizaceAkt::OfferNewOrganisation(const QString &ico, const QString &title)
{
    // Nothing to offer without the right, but the user is told why the block stays as typed.
    if (!modMain::FunctionAllowed(QStringLiteral("aktodb"))) {
        platform::messages().msgBox(xlate("IČ nebylo nalezeno v seznamu firem."), platform::vbInformation, title);
        return true;
    }
    if (platform::messages().msgBox(xlate("IČ nebylo nalezeno v seznamu firem. Chcete přidat novou firmu?"),
                                    platform::vbYesNo, title) != platform::vbYes)
        return false;
    QPointer<frmOrganizaceAkt> f = new frmOrganizaceAkt;
    f->setFunkce(New);
    f->setIco(QString());
    f->Load();
    f->txtIc.setText(ico);
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
    return true;
}

std::vector<std::function<void(const QString &key)>> &frmOrganizaceAkt::afterSave()
{
    static std::vector<std::function<void(const QString &key)>> hooks;
    return hooks;
}

bool frmOrganizaceAkt::slovak() const { return xlate("#aktualnijazyk") == QLatin1String("sk"); }

void frmOrganizaceAkt::setGrey(TextBox &box, bool grey)
{
    box.setEnabled(!grey);
    box.setBackColor(systemColor(grey ? vbActiveBorder : vbWindowBackground));
}

void frmOrganizaceAkt::choose(ComboBox &cmb, const QString &value)
{
    kept_[&cmb] = value;
    int found = -1;
    for (int i = 0; i < cmb.ListCount(); ++i)
        if (cmb.List(i) == value) {
            found = i;
            break;
        }
    if (found >= 0)
        cmb.setListIndex(found);
}

QString frmOrganizaceAkt::listValue(const ComboBox &cmb) const
{
    if (cmb.ListIndex() >= 0)
        return cmb.Text();
    const auto it = kept_.find(&cmb);
    return it == kept_.end() ? QString() : it->second;
}

void frmOrganizaceAkt::fillLists()
{
    auto &db = *modMain::gDatabase;
    auto fill = [&db](std::initializer_list<ComboBox *> boxes, const QString &kind, bool skipBlank,
                      const QString &fallback) {
        for (ComboBox *b : boxes)
            b->Clear();
        auto rs = db.OpenRecordset(QStringLiteral("select Hodnota from S_CisB where Ciselnik=") + lit(kind) +
                                       QStringLiteral(" order by Tridit"),
                                   platform::db::dbOpenSnapshot);
        int n = 0;
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant v = (*rs)[0];
            if (v.isNull() || (skipBlank && v.toString().trimmed().isEmpty()))
                continue;
            for (ComboBox *b : boxes)
                b->AddItem(v.toString());
            ++n;
        }
        if (n == 0)
            for (ComboBox *b : boxes)
                b->AddItem(fallback);
    };
    cmbDruh.Clear();
    for (const char *d : {"Odběratel", "Dodavatel", "Odběratel/dodavatel"})
        cmbDruh.AddItem(xlate(d));
    fill({&cmbJazyk}, QStringLiteral("jazyk"), false, xlate("Česky"));
    fill({&cmbMena}, QStringLiteral("mena"), true, modMain::gHomeCurrency);
    fill({&cmbStatH, &cmbStatZ}, QStringLiteral("stat"), false, QStringLiteral("Česká republika"));
    MainWindowHooks *main = mainWindowHooks();
    const bool export_ = main && main->hasMenu(QStringLiteral("mnuVyfExportUcto")) &&
                         main->menu(QStringLiteral("mnuVyfExportUcto")).Enabled();
    if (export_) {
        fill({&cmbDUNz, &cmbDUNs, &cmbDUPz, &cmbDUPs}, QStringLiteral("druhyuctovani"), false, QString());
    } else {
        for (ComboBox *b : {&cmbDUNz, &cmbDUNs, &cmbDUPz, &cmbDUPs}) {
            b->Clear();
            b->setEnabled(false);
        }
    }
}

void frmOrganizaceAkt::fillFromRecord(const OrganisationRecord &r)
{
    if (IsKeyWithoutIc(r.ico)) {
        txtIc.setVisible(false);
        chkIC.setValue(vbUnchecked);
    }
    txtIc.setText(r.ico);
    txtDic.setText(r.dic);
    txtIcDph.setText(r.icDph);
    chkDph.setValue(r.dph ? vbChecked : vbUnchecked);
    if (!r.dph) {
        if (!slovak())
            setGrey(txtDic, true);
        setGrey(txtIcDph, true);
    }
    txtNazev.setText(r.nazev);
    chkFasDph.setValue(r.sdani ? vbChecked : vbUnchecked);
    cmbDruh.setListIndex(r.druh == QLatin1String("O") ? 0 : r.druh == QLatin1String("D") ? 1 : 2);
    txtSleva.setText(numberText(r.sleva));
    txtSkupina.setText(r.skupina);
    txtSplatnost.setText(QString::number(r.splatnost));
    choose(cmbJazyk, r.jazyk);
    txtPozn.setText(r.pozn);
    txtJmeno.setText(r.jmeno);
    txtUlice.setText(r.ulice);
    txtMesto.setText(r.mesto);
    txtPsc.setText(r.psc);
    choose(cmbStatH, r.stat);
    chkEU.setValue(r.eu ? vbChecked : vbUnchecked);
    txtZJmeno.setText(r.zJmeno);
    txtZUlice.setText(r.zUlice);
    txtZMesto.setText(r.zMesto);
    txtZPsc.setText(r.zPsc);
    choose(cmbStatZ, r.zStat);
    txtTelefon.setText(r.telefon);
    txtFax.setText(r.fax);
    txtMobil.setText(r.mobil);
    txtWww.setText(r.www);
    txtEmail.setText(r.email);
    txtPredUcet.setText(r.predUcet);
    txtUcet.setText(r.ucet);
    txtKodB.setText(r.kodB);
    txtBanka.setText(r.banka);
    txtIban.setText(r.iban);
    txtBic.setText(r.bic);
    chkRegistrace.setValue(r.registrace ? vbChecked : vbUnchecked);
    chkUcetNaFakturu.setValue(r.ucetNaFakturu ? vbChecked : vbUnchecked);
    choose(cmbMena, r.mena);
    chkArchiv.setValue(r.archiv ? vbChecked : vbUnchecked);
    choose(cmbDUNz, r.ucNakup);
    choose(cmbDUNs, r.ucNakupSluzeb);
    choose(cmbDUPz, r.ucProdej);
    choose(cmbDUPs, r.ucProdejSluzeb);
}

void frmOrganizaceAkt::applyMode()
{
    if (nFunkce_ == New) {
        setCaption(QStringLiteral("Navádění nové organizace"));
    } else if (nFunkce_ == View) {
        setCaption(QStringLiteral("Prohlížení údajů organizace"));
        for (Control *c : controls()) {
            if (auto *t = dynamic_cast<TextBox *>(c))
                t->setLocked(true);
            else if (auto *b = dynamic_cast<ComboBox *>(c))
                b->setLocked(true);
        }
        for (CheckBox *c : {&chkIC, &chkDph, &chkFasDph, &chkEU, &chkRegistrace, &chkUcetNaFakturu, &chkArchiv})
            c->setEnabled(false);
        cmdAres.setEnabled(false);
        cmdSave.setVisible(false);
        cmdOK.setVisible(false);
        cmdKontakty.Move(cmdOK.Left(), cmdOK.Top());
    }
}

void frmOrganizaceAkt::Form_Load()
{
    bActivated = false;
    try {
        fillLists();
        OrganisationRecord r;
        if (LoadOrganisation(cIco_, r))
            fillFromRecord(r);
    } catch (const std::exception &e) {
        platform::messages().msgBox(QString::fromUtf8(e.what()), platform::vbInformation, Caption());
    }
    applyMode();
    if (slovak())
        ShowIcDph(true);
    if (nFunkce_ != New)
        bChanged = false;
    modMain::TranslateForm(*this);
}

void frmOrganizaceAkt::Form_Activate()
{
    if (bActivated)
        return;
    bActivated = true;
    frmQuickHelp::Run(9, 3600, 2500, QString(), QString(), 3000);
}

void frmOrganizaceAkt::ShowIcDph(bool show)
{
    const bool on = show && chkIC.Value() == vbChecked;
    lblIcDph.setVisible(on);
    txtIcDph.setVisible(on);
}

void frmOrganizaceAkt::chkIC_Click()
{
    const bool withIc = chkIC.Value() == vbChecked;
    if (withIc) {
        if (txtIc.Text().startsWith(QLatin1String("[[")))
            txtIc.setText(QString());
        txtIc.setVisible(true);
    } else {
        txtIc.setVisible(false);
        chkDph.setValue(vbUnchecked);
    }
    cmdAres.setVisible(txtIc.Visible());
    lblDic.setVisible(withIc);
    txtDic.setVisible(withIc);
    if (txtIcDph.Tag() == QLatin1String("1") || slovak()) {
        lblIcDph.setVisible(withIc);
        txtIcDph.setVisible(withIc);
    }
    chkDph.setVisible(withIc);
    chkFasDph.setVisible(withIc);
    bChanged = true;
}

void frmOrganizaceAkt::chkDph_Click()
{
    const QString nonPayer = xlate("Neplátce DPH");
    if (chkDph.Value() == vbChecked) {
        setGrey(txtDic, false);
        if (txtDic.Text() == nonPayer)
            txtDic.setText(QString());
        setGrey(txtIcDph, false);
    } else {
        if (!slovak()) {
            txtDic.setText(nonPayer);
            setGrey(txtDic, true);
        }
        setGrey(txtIcDph, true);
    }
    txtIcDph.setText(QString());
    bChanged = true;
}

void frmOrganizaceAkt::cmbJazyk_Click()
{
    bChanged = true;
    if (slovak())
        return;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Ext1 from S_CisB where Ciselnik='Jazyk' and Hodnota=") + lit(cmbJazyk.Text()),
            platform::db::dbOpenSnapshot);
        const bool uses = !rs->EOF() && (*rs)[0].toString() == QLatin1String("A");
        txtIcDph.setTag(uses ? QStringLiteral("1") : QStringLiteral("0"));
        ShowIcDph(uses);
    } catch (const std::exception &) {
    }
}

void frmOrganizaceAkt::cmbStatH_Click()
{
    bChanged = true;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Ext1 from S_CisB where Ciselnik='stat' and Hodnota=") + lit(cmbStatH.Text()),
            platform::db::dbOpenSnapshot);
        if (!rs->EOF())
            chkEU.setValue((*rs)[0].toString() == QLatin1String("A") ? vbChecked : vbUnchecked);
    } catch (const std::exception &) {
    }
}

void frmOrganizaceAkt::txtDic_GotFocus()
{
    if (chkIC.Value() == vbChecked && !txtIc.Text().trimmed().isEmpty() && txtDic.Text().trimmed().isEmpty() &&
        !slovak())
        modMain::ProposeText(txtDic, xlate("CZ") + txtIc.Text().trimmed());
}

void frmOrganizaceAkt::txtIcDph_GotFocus()
{
    if (chkIC.Value() == vbChecked && !txtDic.Text().trimmed().isEmpty() && txtIcDph.Text().trimmed().isEmpty() &&
        slovak())
        modMain::ProposeText(txtIcDph, QStringLiteral("SK") + txtDic.Text().trimmed());
}

void frmOrganizaceAkt::txtIc_LostFocus() { txtIc.setText(txtIc.Text().trimmed()); }

void frmOrganizaceAkt::txtSleva_Validate(bool &Cancel)
{
    Cancel = false;
    QString t = txtSleva.Text();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    txtSleva.setText(numberText(LeadingNumber(t)));
}

void frmOrganizaceAkt::txtSplatnost_Validate(bool &Cancel)
{
    Cancel = false;
    txtSplatnost.setText(numberText(LeadingNumber(txtSplatnost.Text())));
}

void frmOrganizaceAkt::txtUcet_Validate(bool &Cancel)
{
    if (txtUcet.Text().trimmed().isEmpty())
        return;
    if (modMain::CheckBankAccountNumber(txtUcet.Text()) == 0)
        return;
    const int a = platform::messages().msgBox(xlate("Špatně zadaný účet. Pokračovat?"),
                                              platform::vbYesNo | platform::vbQuestion,
                                              xlate("Kontrola na správnost účtu"));
    Cancel = a == platform::vbNo;
}

void frmOrganizaceAkt::cmdAres_Click()
{
    setMousePointer(vbHourglass);
    struct Restore {
        ~Restore() { setMousePointer(vbDefault); }
    } restore;
    if (nFunkce_ == View)
        return;
    RegisterRecord r;
    if (QueryRegister(txtIc.Text(), r) != RegisterAnswer::Found)
        return;
    txtDic.setText(r.dic);
    txtNazev.setText(r.nazev);
    txtUlice.setText(r.ulice);
    txtMesto.setText(r.mesto);
    txtPsc.setText(r.psc);
    for (int i = 0; i < cmbStatH.ListCount(); ++i)
        if (cmbStatH.List(i) == r.stat) {
            cmbStatH.setListIndex(i);
            break;
        }
    chkDph.setValue(r.vatPayer ? vbChecked : vbUnchecked);
}

OrganisationRecord frmOrganizaceAkt::recordFromControls() const
{
    OrganisationRecord r;
    r.ico = txtIc.Text();
    r.dic = txtDic.Text();
    r.nazev = txtNazev.Text();
    r.jmeno = txtJmeno.Text();
    r.ulice = txtUlice.Text();
    r.mesto = txtMesto.Text();
    r.psc = txtPsc.Text();
    r.stat = listValue(cmbStatH);
    r.telefon = txtTelefon.Text();
    r.fax = txtFax.Text();
    r.email = txtEmail.Text();
    QString sleva = txtSleva.Text();
    sleva.replace(QLatin1Char(','), QLatin1Char('.'));
    sleva.remove(QLatin1Char(' '));
    r.sleva = LeadingNumber(sleva);
    r.predUcet = txtPredUcet.Text();
    r.ucet = txtUcet.Text();
    r.kodB = txtKodB.Text();
    r.mobil = txtMobil.Text();
    r.sdani = chkFasDph.Value() == vbChecked;
    r.banka = txtBanka.Text();
    r.dph = chkDph.Value() == vbChecked;
    const QString druh = cmbDruh.ListIndex() >= 0 ? cmbDruh.Text() : QString();
    r.druh = druh == xlate("Dodavatel")   ? QStringLiteral("D")
             : druh == xlate("Odběratel") ? QStringLiteral("O")
                                          : QString();
    r.skupina = txtSkupina.Text();
    r.www = txtWww.Text();
    r.jazyk = listValue(cmbJazyk);
    r.pozn = txtPozn.Text();
    r.iban = txtIban.Text();
    r.bic = txtBic.Text();
    r.archiv = chkArchiv.Value() == vbChecked;
    r.icDph = txtIcDph.Visible() ? txtIcDph.Text() : QString();
    r.mena = listValue(cmbMena);
    r.splatnost = int(LeadingNumber(txtSplatnost.Text()));
    r.zJmeno = txtZJmeno.Text();
    r.zUlice = txtZUlice.Text();
    r.zMesto = txtZMesto.Text();
    r.zPsc = txtZPsc.Text();
    r.zStat = listValue(cmbStatZ);
    r.ucNakup = listValue(cmbDUNz);
    r.ucProdej = listValue(cmbDUPz);
    r.eu = chkEU.Value() == vbChecked;
    r.ucNakupSluzeb = listValue(cmbDUNs);
    r.ucProdejSluzeb = listValue(cmbDUPs);
    r.ucetNaFakturu = chkUcetNaFakturu.Value() == vbChecked;
    r.registrace = chkRegistrace.Value() == vbChecked;
    return r;
}

bool frmOrganizaceAkt::SaveOrganisation(bool bClosing)
{
    if (modMain::RefuseInArchive(Caption()))
        return false;
    const SaveResult result = modOrganizace::SaveOrganisation(recordFromControls(), cIco_,
                                                              chkIC.Value() == vbChecked, bChanged, Caption());
    if (result.status != SaveStatus::Saved)
        return false;
    txtIc.setText(result.key);
    for (const auto &hook : afterSave())
        if (hook)
            hook(result.key);
    if (nFunkce_ == Change)
        modMain::LeaveFunction(kFunctionLock, cIco_);
    cIco_ = result.key;
    nFunkce_ = Change;
    if (!bClosing) {
        if (!modMain::EnterFunction(kFunctionLock, cIco_))
            return false;
        SaveBox::ShowNotice();
    }
    bChanged = false;
    return true;
}

bool frmOrganizaceAkt::mayOpenChildren()
{
    // The child rows are keyed by the organisation: a record not saved yet has no key.
    if (((nFunkce_ == New || nFunkce_ == Change) && bChanged) || cIco_.isEmpty()) {
        platform::messages().msgBox(xlate("Údaje organizace byly změněny. Uložte změny a akci opakujte."),
                                    platform::vbInformation, Caption());
        return false;
    }
    return true;
}

void frmOrganizaceAkt::cmdKontakty_Click()
{
    if (!mayOpenChildren())
        return;
    frmOrganizaceKontakty::Zobraz(cIco_, nFunkce_);
}

void frmOrganizaceAkt::cmdUcty_Click()
{
    if (!mayOpenChildren())
        return;
    frmOrganizaceUcty::Zobraz(cIco_, nFunkce_);
    if (nFunkce_ == View)
        return;
    AccountRow a;
    try {
        if (!LoadMainAccount(cIco_, a))
            return;
    } catch (const std::exception &) {
        return;
    }
    txtPredUcet.setText(a.predUcet);
    txtUcet.setText(a.ucet);
    txtKodB.setText(a.kodB);
    txtBanka.setText(a.banka);
    for (int i = 0; i < cmbMena.ListCount(); ++i)
        if (cmbMena.List(i) == a.mena) {
            cmbMena.setListIndex(i);
            break;
        }
    txtIban.setText(a.iban);
    txtBic.setText(a.bic);
    chkRegistrace.setValue(a.registrace ? vbChecked : vbUnchecked);
}

void frmOrganizaceAkt::cmdSave_Click() { SaveOrganisation(false); }

void frmOrganizaceAkt::cmdOK_Click()
{
    if (SaveOrganisation(true))
        Unload();
}

void frmOrganizaceAkt::cmdEnd_Click() { Unload(); }

void frmOrganizaceAkt::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    editorkeys::EditorKeyDown(ActiveControl(), KeyCode, nFunkce_ == View, &txtBezIC);
}

void frmOrganizaceAkt::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
        Cancel = 1;
}

void frmOrganizaceAkt::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    modMain::LeaveFunction(kFunctionLock, cIco_);
}

namespace {
// The pickers' "new" opens this editor for a new organisation.
const bool gPickerEditor = [] {
    NewOrganisationEditor &e = newOrganisationEditor();
    e.open = []() -> platform::forms::Form * {
        auto *f = new frmOrganizaceAkt;
        f->setFunkce(modOrganizace::New);
        f->setIco(QString());
        f->Load();
        f->txtIc.setText(QString());
        return f;
    };
    e.savedKey = [](platform::forms::Form &form) {
        auto &f = static_cast<frmOrganizaceAkt &>(form);
        return f.Funkce() == modOrganizace::Change ? f.Ico() : QString();
    };
    return true;
}();
} // namespace
