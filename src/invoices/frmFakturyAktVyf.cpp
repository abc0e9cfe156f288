#include "frmFakturyAktVyf.h"

#include "common/mainWindowHooks.h"
#include "rules/modMain_locks.h"
#include "common/frmQuickHelp.h"
#include "common/editorKeys.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "rules/stockKeeping.h"

#include "platform/core/services.h"

#include <QCursor>
#include <QPointer>
#include <cmath>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }

constexpr double kBoxH = 285;
// Expanded heights of the groups 0 to 7, kept in their tags.
constexpr int kGroupHeights[8] = {2355, 1185, 1500, 1500, 1500, 4215, 1500, 2205};
const char *const kGroupTips[8] = {"Doprava, balení, příjemce, ...", "Datum vystavení, zálohová platba, ...",
                                   "Nakládka", "Vykládka", "Průvodní text faktury", "Řádky faktury",
                                   "Konečný text faktury", "Automatická kopie"};
// The issued invoice's background and the received one's.
const QColor kIssuedBack = RGB(0, 192, 192);
const QColor kReceivedBack = RGB(213, 230, 240);

void caption(Label &l, const char *text, double left, double top, double width)
{
    l.setCaption(QString::fromUtf8(text));
    l.Move(left, top + 30, width, 225);
}

} // namespace

bool frmFakturyAktVyf::StockKeepingOn()
{
    return modMain::gStockKeeping;
}

std::function<void()> &frmFakturyAktVyf::beepHook()
{
    static std::function<void()> hook;
    return hook;
}

frmFakturyAktVyf::frmFakturyAktVyf()
    : Editor(QStringLiteral("frmFakturyAktVyf"), 8, 5, QStringLiteral("txtEdit"), QStringLiteral("Vzory textů")),
      lblFaktura(fraTop, QStringLiteral("lblFaktura")),
      txtFa(fraTop, QStringLiteral("txtFa")),
      cmbFaRada(fraTop, QStringLiteral("cmbFaRada"), -1, vbComboDropdownList),
      lblTypFa(fraTop, QStringLiteral("lblTypFa")),
      txtTypFa(fraTop, QStringLiteral("txtTypFa"), -1, vbComboDropdownList),
      lblDruhFa(fraTop, QStringLiteral("lblDruhFa")),
      txtDruhFa(fraTop, QStringLiteral("txtDruhFa"), -1, vbComboDropdownList),
      txtMenaFa(fraTop, QStringLiteral("txtMenaFa"), -1, vbComboDropdownList),
      cmbKodyPDP(fraTop, QStringLiteral("cmbKodyPDP"), -1, vbComboDropdownList),
      cmdEmal(fraLBtn, QStringLiteral("cmdEmal")),
      linDelic(fraHlava, QStringLiteral("linDelic")),
      lblOdberatel(fraHlava, QStringLiteral("lblOdberatel")),
      lblUcetDodavatele(fraHlava, QStringLiteral("lblUcetDodavatele")),
      txtUcetOD(fraHlava, QStringLiteral("txtUcetOD")),
      cmdUcetOrg(fraHlava, QStringLiteral("cmdUcetOrg")),
      lblVSymbol(fraSkupina(0), QStringLiteral("lblVSymbol")),
      txtVSymbol(fraSkupina(0), QStringLiteral("txtVSymbol")),
      lblSSymbol(fraSkupina(0), QStringLiteral("lblSSymbol")),
      txtSSymbol(fraSkupina(0), QStringLiteral("txtSSymbol")),
      lblKSymbol(fraSkupina(0), QStringLiteral("lblKSymbol")),
      txtKSymbol(fraSkupina(0), QStringLiteral("txtKSymbol")),
      lblDruhUctovani(fraSkupina(0), QStringLiteral("lblDruhUctovani")),
      txtDruhUctovani(fraSkupina(0), QStringLiteral("txtDruhUctovani")),
      cmdDruhUctovani(fraSkupina(0), QStringLiteral("cmdDruhUctovani")),
      lblSkup(fraSkupina(0), QStringLiteral("lblSkup")),
      txtSkup(fraSkupina(0), QStringLiteral("txtSkup")),
      lblKSmlouva(fraSkupina(0), QStringLiteral("lblKSmlouva")),
      txtKSmlouva(fraSkupina(0), QStringLiteral("txtKSmlouva")),
      lblObjZak(fraSkupina(0), QStringLiteral("lblObjZak")),
      txtObjZak(fraSkupina(0), QStringLiteral("txtObjZak")),
      lblZpDopr(fraSkupina(0), QStringLiteral("lblZpDopr")),
      txtZpDopr(fraSkupina(0), QStringLiteral("txtZpDopr")),
      lblBaleni(fraSkupina(0), QStringLiteral("lblBaleni")),
      txtBaleni(fraSkupina(0), QStringLiteral("txtBaleni")),
      lblHmotnost(fraSkupina(0), QStringLiteral("lblHmotnost")),
      txtHmotnost(fraSkupina(0), QStringLiteral("txtHmotnost")),
      chkPrijemce(fraSkupina(0), QStringLiteral("chkPrijemce")),
      lblIcoPri(fraSkupina(0), QStringLiteral("lblIcoPri")),
      txtIcoPri(fraSkupina(0), QStringLiteral("txtIcoPri")),
      txtIcoPriBezIc(fraSkupina(0), QStringLiteral("txtIcoPriBezIc")),
      cmdIcoP(fraSkupina(0), QStringLiteral("cmdIcoP")),
      lblDicPri(fraSkupina(0), QStringLiteral("lblDicPri")),
      txtDicPri(fraSkupina(0), QStringLiteral("txtDicPri")),
      lblIcDphPri(fraSkupina(0), QStringLiteral("lblIcDphPri")),
      txtIcDphPri(fraSkupina(0), QStringLiteral("txtIcDphPri")),
      txtNazevPri(fraSkupina(0), QStringLiteral("txtNazevPri")),
      txtJmenoPri(fraSkupina(0), QStringLiteral("txtJmenoPri")),
      txtUlicePri(fraSkupina(0), QStringLiteral("txtUlicePri")),
      txtMestoPri(fraSkupina(0), QStringLiteral("txtMestoPri")),
      txtPscPri(fraSkupina(0), QStringLiteral("txtPscPri")),
      txtStatPri(fraSkupina(0), QStringLiteral("txtStatPri")),
      lblFUhrady(fraSkupina(1), QStringLiteral("lblFUhrady")),
      txtFUhrady(fraSkupina(1), QStringLiteral("txtFUhrady")),
      lblDVystaveni(fraSkupina(1), QStringLiteral("lblDVystaveni")),
      txtDVystaveni(fraSkupina(1), QStringLiteral("txtDVystaveni")),
      picDVystaveni(fraSkupina(1), QStringLiteral("picDVystaveni")),
      lblDUZP(fraSkupina(1), QStringLiteral("lblDUZP")),
      txtDUZP(fraSkupina(1), QStringLiteral("txtDUZP")),
      picDUZP(fraSkupina(1), QStringLiteral("picDUZP")),
      lblDSplatnosti(fraSkupina(1), QStringLiteral("lblDSplatnosti")),
      txtDSplatnosti(fraSkupina(1), QStringLiteral("txtDSplatnosti")),
      picDSplatnosti(fraSkupina(1), QStringLiteral("picDSplatnosti")),
      lblPDSplatnosti(fraSkupina(1), QStringLiteral("lblPDSplatnosti")),
      txtPDSplatnosti(fraSkupina(1), QStringLiteral("txtPDSplatnosti")),
      lblDPrijeti(fraSkupina(1), QStringLiteral("lblDPrijeti")),
      txtDPrijeti(fraSkupina(1), QStringLiteral("txtDPrijeti")),
      picDPrijeti(fraSkupina(1), QStringLiteral("picDPrijeti")),
      lblZaloha(fraSkupina(1), QStringLiteral("lblZaloha")),
      txtZaloha(fraSkupina(1), QStringLiteral("txtZaloha")),
      lblZalKc(fraSkupina(1), QStringLiteral("lblZalKc")),
      txtZalKc(fraSkupina(1), QStringLiteral("txtZalKc")),
      lblZalZD(fraSkupina(1), QStringLiteral("lblZalZD")),
      txtZalZD(fraSkupina(1), QStringLiteral("txtZalZD")),
      lblZalD(fraSkupina(1), QStringLiteral("lblZalD")),
      txtZalD(fraSkupina(1), QStringLiteral("txtZalD")),
      picCalc(fraSkupina(1), QStringLiteral("picCalc")),
      chkRozpisDPH(fraSkupina(1), QStringLiteral("chkRozpisDPH")),
      chkPrepocet(fraSkupina(5), QStringLiteral("chkPrepocet")),
      chkAK(fraSkupina(7), QStringLiteral("chkAK")),
      fraAK(fraSkupina(7), QStringLiteral("fraAK")),
      optTypAK(fraAK, QStringLiteral("optTypAK")),
      fraAKDen(fraSkupina(7), QStringLiteral("fraAKDen")),
      optAKDenTyp1(fraAKDen, QStringLiteral("optAKDenTyp1")),
      txtAKDenTyp1Pocet(fraAKDen, QStringLiteral("txtAKDenTyp1Pocet")),
      lblAKDenPocet(fraAKDen, QStringLiteral("lblAKDenPocet")),
      optAKDenTyp2(fraAKDen, QStringLiteral("optAKDenTyp2")),
      txtAKDenTyp2Datum(fraAKDen, QStringLiteral("txtAKDenTyp2Datum")),
      fraAKTyden(fraSkupina(7), QStringLiteral("fraAKTyden")),
      txtAKTydenPocet(fraAKTyden, QStringLiteral("txtAKTydenPocet")),
      lblAKTydenPocet(fraAKTyden, QStringLiteral("lblAKTydenPocet")),
      optAKTydenDny(fraAKTyden, QStringLiteral("optAKTydenDny"), nullptr),
      fraAKMesic(fraSkupina(7), QStringLiteral("fraAKMesic")),
      optAKMesicTyp1(fraAKMesic, QStringLiteral("optAKMesicTyp1")),
      txtAKMesicTyp1Pocet1(fraAKMesic, QStringLiteral("txtAKMesicTyp1Pocet1")),
      txtAKMesicTyp1Pocet2(fraAKMesic, QStringLiteral("txtAKMesicTyp1Pocet2")),
      optAKMesicTyp2(fraAKMesic, QStringLiteral("optAKMesicTyp2")),
      txtAKMesicTyp2Poradi(fraAKMesic, QStringLiteral("txtAKMesicTyp2Poradi"), -1, vbComboDropdownList),
      txtAKMesicTyp2Den(fraAKMesic, QStringLiteral("txtAKMesicTyp2Den"), -1, vbComboDropdownList),
      txtAKMesicTyp2Pocet(fraAKMesic, QStringLiteral("txtAKMesicTyp2Pocet")),
      fraAKRok(fraSkupina(7), QStringLiteral("fraAKRok")),
      optAKRokTyp1(fraAKRok, QStringLiteral("optAKRokTyp1")),
      txtAKRokTyp1Pocet(fraAKRok, QStringLiteral("txtAKRokTyp1Pocet")),
      txtAKRokTyp1Mesic(fraAKRok, QStringLiteral("txtAKRokTyp1Mesic"), -1, vbComboDropdownList),
      optAKRokTyp2(fraAKRok, QStringLiteral("optAKRokTyp2")),
      txtAKRokTyp2Poradi(fraAKRok, QStringLiteral("txtAKRokTyp2Poradi"), -1, vbComboDropdownList),
      txtAKRokTyp2Den(fraAKRok, QStringLiteral("txtAKRokTyp2Den"), -1, vbComboDropdownList),
      txtAKRokTyp2Mesic(fraAKRok, QStringLiteral("txtAKRokTyp2Mesic"), -1, vbComboDropdownList)
{
    grid_.setRules(gridRules());
    documentEditor::RestoreDesignOrder(*this, {&fraMain, &lblFaktura, &lblDPH, &txtMenaFa, &lblKurz, &cmbKodyPDP, &fraLBtn,
                                               &cmdEmal, &cmdVzor, &linDelic, &fraPM(0), &lblOdberatel, &lblIcoOdb,
                                               &lblUcetDodavatele, &flg, &txtEdit, &txtEditMulti, &cmdAdd(0),
                                               &chkPrepocet, &chkRozbalTexty, &chkAK, &tmrUnload});
    setCaption(QStringLiteral("Aktualizace údajů faktury"));
    setKeyPreview(true);
    setClientSize(11820, 7890);
    designTop();
    designContent();
    designGroups();
    bindChangeMarks();
    bindPartyEvents();
    bindDateEvents();
    bindItemEvents();
    bindTextBlockEvents();
    bindTemplateEvents();

    tmrUnload.setInterval(100);
    tmrUnload.setEnabled(false);
    FORMS_ON(tmrUnload, Timer);
    bindCommandEvents();
    FORMS_ON(txtFa, Change);
    FORMS_ON(txtFa, GotFocus);
    FORMS_ON(txtDruhFa, Click);
    FORMS_ON(cmbDPH, Click);
    FORMS_ON(txtMenaFa, Click);
    FORMS_ON(chkPrijemce, Click);
    FORMS_ON_ARRAY(cmdAdd, CommandButton, Click);
}

frmFakturyAktVyf::~frmFakturyAktVyf() = default;

void frmFakturyAktVyf::designTop()
{
    fraMain.setBorderStyle(0);
    fraMain.Move(-30, -150, 11895, 8085);
    fraTop.setBorderStyle(0);
    fraTop.Move(90, 120, 11715, 1695);
    for (Frame *f : {&fraMain, &fraTop})
        f->setBackColor(kIssuedBack);

    double y = 60;
    caption(lblFaktura, "Číslo", 120, y, 700);
    txtFa.Move(840, y, 1300, kBoxH);
    txtFa.setMaxLength(10);
    txtFa.setTag(QStringLiteral("Lock"));
    txtFa.setToolTipText(QStringLiteral("Číslo faktury"));
    cmbFaRada.Move(2200, y, 1900, kBoxH);
    caption(lblTypFa, "Typ", 4200, y, 400);
    txtTypFa.Move(4650, y, 2500, kBoxH);
    caption(lblDruhFa, "Druh", 7250, y, 450);
    txtDruhFa.Move(7750, y, 2200, kBoxH);
    imgZmeny.Move(11300, y, 285, 285);
    imgZmeny.setToolTipText(QStringLiteral("Historie změn dokladu"));

    y = 390;
    caption(lblDPH, "Daň", 120, y, 700);
    cmbDPH.Move(840, y, 2400, kBoxH);
    caption(lblMenaFa, "Měna", 3350, y, 500);
    txtMenaFa.Move(3900, y, 900, kBoxH);
    caption(lblKurz, "Kurz", 4900, y, 450);
    txtKurz.Move(5400, y, 1200, kBoxH);
    txtKurz.setMaxLength(20);

    placeTotals({{&lblCelkemZDPopis, "Základ", &txtCelkemZD, 120},
                 {&lblCelkemDanPopis, "DPH", &txtCelkemDan, 3000},
                 {&lblCelkemPopis, "Celkem", &txtCelkem, 5900}},
                lblMena, 720, false);
    placeTotals({{&lblKcPopis, "Celkem", &txtKc, 120}, {&lblKcZDPopis, "Základ", &txtKcZD, 3000},
                 {&lblKcDanPopis, "DPH", &txtKcDan, 5900}},
                lblKcMena, 1050, false);
    y = 1380;
    caption(lblText, "Pozn.", lblKcPopis.Left(), y, 680);
    txtPozn.Move(txtKc.Left(), y, 6525, kBoxH);
    txtPozn.setMaxLength(50);
    cmbKodyPDP.Move(120, y, 2800, kBoxH);
    cmbKodyPDP.setVisible(false);

    placeButtonRows(4900, 4900, 1200, kIssuedBack,
                    {{&cmdTisk, "&Tisk"}, {&cmdEmal, "&E-mail"}, {&cmdVzor, "&Vzor"}, {&cmdVystavit, "Vystavi&t"}},
                    {{&cmdUlozit, "&Uložit"}, {&cmdUlozitAnova, "Ulož a &nová"}, {&cmdOK, "&OK"}, {&cmdKonec, "&Konec"}});
    // The second issue button; the series shows it beside the issue button. Both stay
    // hidden until a series waiting for its number shows them.
    cmdVystavitT.setCaption(QStringLiteral("Očíslovat"));
    cmdVystavitT.setToolTipText(QStringLiteral("Přidělit dokladu číslo z řady"));
    cmdVystavitT.Move(3600, 0, 1185, 585);
    cmdVystavit.setVisible(false);
    cmdVystavitT.setVisible(false);
}

void frmFakturyAktVyf::designContent()
{
    fraPosuvnik.setBorderStyle(0);
    fraPosuvnik.Move(90, 1740, 11385, 16850);
    fraHlava.setBorderStyle(0);
    fraHlava.Move(0, 0, 11385, 16800);
    fraHlava.setBackColor(kIssuedBack);
    vsc.Move(11550, 1740, 225, 5355);
    vsc.setMin(0);
    vsc.setMax(0);
    vsc.setSmallChange(300);
    linLeva.setPoints(0, 0, 0, 16785);
    linPrava.setPoints(11370, 0, 11370, 16785);
    linPosledni.setPoints(30, 16785, 11400, 16785);
    linDelic.setPoints(5670, 60, 5670, 2520);

    // ---- own firm ----
    PlaceOwnFirm(QStringLiteral("Dodavatel"), 300);
    caption(lblUcet, "Účet", 120, 2190, 1100);
    txtPU.Move(1335, 2190, 700, kBoxH);
    txtU.Move(2095, 2190, 1200, kBoxH);
    txtKU.Move(3355, 2190, 600, kBoxH);
    txtUstav.Move(4015, 2190, 1000, kBoxH);
    for (TextBox *t : {&txtPU, &txtU, &txtKU, &txtUstav}) {
        t->setLocked(true);
        t->setTabStop(false);
    }
    cmdUcet.setCaption(QStringLiteral("..."));
    cmdUcet.Move(5050, 2190, 285, kBoxH);
    cmdUcet.setToolTipText(QStringLiteral("Výběr účtu majitele"));

    // ---- partner ----
    PlacePartner(lblOdberatel, QStringLiteral("Odběratel"));
    txtIcoOdbBezIc.setLocked(true);
    caption(lblUcetDodavatele, "Účet", 5790, 2280, 800);
    txtUcetOD.Move(6630, 2280, 4300, kBoxH);
    txtUcetOD.setLocked(true);
    cmdUcetOrg.setCaption(QStringLiteral("..."));
    cmdUcetOrg.Move(11010, 2280, 285, kBoxH);
}

void frmFakturyAktVyf::designGroups()
{
    for (int i = 0; i < 8; ++i)
        placeGroup(i, kGroupHeights[i], kIssuedBack).setToolTipText(QString::fromUtf8(kGroupTips[i]));

    // ---- group 0 ----
    struct Row {
        Label *label;
        const char *text;
        TextBox *box;
        int maxLength;
    };
    const Row colA[] = {{&lblVSymbol, "Var.symbol", &txtVSymbol, 10},
                        {&lblSSymbol, "Spec.symbol", &txtSSymbol, 10},
                        {&lblKSymbol, "Konst.symbol", &txtKSymbol, 6},
                        {&lblDruhUctovani, "Druh účtování", &txtDruhUctovani, 10},
                        {&lblSkup, "Skupina", &txtSkup, 20}};
    double y = 210;
    for (const Row &r : colA) {
        caption(*r.label, r.text, 120, y, 1100);
        r.box->Move(1250, y, 1400, kBoxH);
        r.box->setMaxLength(r.maxLength);
        y += 300;
    }
    txtDruhUctovani.setWidth(1100);
    cmdDruhUctovani.setCaption(QStringLiteral("..."));
    cmdDruhUctovani.Move(2365, txtDruhUctovani.Top(), 285, kBoxH);
    for (Control *c : {static_cast<Control *>(&lblVSymbol), static_cast<Control *>(&txtVSymbol),
                       static_cast<Control *>(&lblSSymbol), static_cast<Control *>(&txtSSymbol)})
        c->setVisible(false);
    const Row colB[] = {{&lblKSmlouva, "Objednávka", &txtKSmlouva, 20},
                        {&lblObjZak, "Obj.zákazníka", &txtObjZak, 40},
                        {&lblZpDopr, "Zp.dopravy", &txtZpDopr, 40},
                        {&lblBaleni, "Balení", &txtBaleni, 40},
                        {&lblHmotnost, "Brutto/Netto", &txtHmotnost, 40}};
    y = 210;
    for (const Row &r : colB) {
        caption(*r.label, r.text, 2800, y, 1100);
        r.box->Move(3950, y, 1600, kBoxH);
        r.box->setMaxLength(r.maxLength);
        y += 300;
    }
    chkPrijemce.setCaption(QStringLiteral("Příjemce:"));
    chkPrijemce.Move(5760, 210, 1500, kBoxH);
    caption(lblIcoPri, "IČ", 5760, 510, 800);
    txtIcoPri.Move(6600, 510, 1905, kBoxH);
    txtIcoPri.setMaxLength(14);
    txtIcoPriBezIc.Move(6600, 510, 1905, kBoxH);
    txtIcoPriBezIc.setText(QStringLiteral("Bez IČ"));
    txtIcoPriBezIc.setLocked(true);
    txtIcoPriBezIc.setVisible(false);
    cmdIcoP.setCaption(QStringLiteral("..."));
    cmdIcoP.Move(6600 + 1905 - 285 - 30, 510, 285, kBoxH);
    lblDicPri.setCaption(QStringLiteral("DIČ"));
    lblDicPri.Move(8940, 540, 330, 225);
    txtDicPri.Move(9360, 510, 1905, kBoxH);
    txtDicPri.setMaxLength(50);
    lblIcDphPri.setCaption(QStringLiteral("IČ DPH"));
    lblIcDphPri.Move(9490, 540, 660, 225);
    txtIcDphPri.Move(10210, 510, 1070, kBoxH);
    txtIcDphPri.setMaxLength(50);
    lblIcDphPri.setVisible(false);
    txtIcDphPri.setVisible(false);
    y = 810;
    for (TextBox *t : {&txtNazevPri, &txtJmenoPri, &txtUlicePri}) {
        t->Move(6600, y, 4665, kBoxH);
        t->setMaxLength(t == &txtUlicePri ? 40 : 60);
        y += 300;
    }
    txtMestoPri.Move(6600, 1710, 3500, kBoxH);
    txtMestoPri.setMaxLength(40);
    txtPscPri.Move(10160, 1710, 1105, kBoxH);
    txtPscPri.setMaxLength(5);
    txtStatPri.Move(6600, 2010, 4665, kBoxH);
    txtStatPri.setMaxLength(40);
    designPaymentGroup();
    designItemGroup();
}

// Group 1 (the payment and its dates, the advance) and the text groups.
void frmFakturyAktVyf::designPaymentGroup()
{
    // ---- group 1 ----
    caption(lblFUhrady, "Forma úhrady", 120, 210, 1100);
    txtFUhrady.Move(1250, 210, 2400, kBoxH);
    const std::tuple<Label *, const char *, TextBox *, Image *, double, double> dates[] = {
        {&lblDVystaveni, "Datum vystavení", &txtDVystaveni, &picDVystaveni, 3800, 210},
        {&lblDSplatnosti, "Datum splatnosti", &txtDSplatnosti, &picDSplatnosti, 6600, 210},
        {&lblDUZP, "Datum plnění", &txtDUZP, &picDUZP, 3800, 510},
        {&lblDPrijeti, "Datum přijetí", &txtDPrijeti, &picDPrijeti, 6600, 510}};
    for (const auto &[label, text, box, pic, left, top] : dates) {
        // "Datum splatnosti" needs more than the box's offset leaves: it starts left of its column.
        caption(*label, text, left - 120, top, 1290);
        box->Move(left + 1200, top, 1100, kBoxH);
        box->setMaxLength(10);
        pic->Move(left + 2320, top, 285, kBoxH);
        pic->setPicture(frmKalendar::Picture());
        pic->setToolTipText(QStringLiteral("Kalendář"));
    }
    for (Control *c : {static_cast<Control *>(&lblDPrijeti), static_cast<Control *>(&txtDPrijeti),
                       static_cast<Control *>(&picDPrijeti)})
        c->setVisible(false);
    txtPDSplatnosti.Move(9500, 210, 500, kBoxH);
    txtPDSplatnosti.setAlignment(vbRightJustify);
    txtPDSplatnosti.setText(QStringLiteral("14"));
    caption(lblPDSplatnosti, "dní", 10050, 210, 500);
    chkRozpisDPH.setCaption(QStringLiteral("Rozpis DPH"));
    chkRozpisDPH.setToolTipText(QStringLiteral("Rozpis zálohové platby včetně daně"));
    chkRozpisDPH.Move(9500, 510, 1600, kBoxH);
    caption(lblZaloha, "Záloha", 120, 810, 1100);
    txtZaloha.Move(1250, 810, 3000, kBoxH);
    txtZaloha.setMaxLength(50);
    caption(lblZalKc, "Celkem", 4400, 810, 580);
    txtZalKc.Move(5000, 810, 1100, kBoxH);
    picCalc.Move(6120, 810, 285, kBoxH);
    caption(lblZalZD, "Základ", 6600, 810, 580);
    txtZalZD.Move(7200, 810, 1100, kBoxH);
    caption(lblZalD, "DPH", 8400, 810, 450);
    txtZalD.Move(8900, 810, 1100, kBoxH);
    for (TextBox *t : {&txtZalKc, &txtZalZD, &txtZalD}) {
        t->setMaxLength(15);
        t->setAlignment(vbRightJustify);
    }

    // ---- text groups ----
    for (int i : {2, 3, 4, 6}) {
        auto t = std::make_unique<TextBox>(fraSkupina(i), QStringLiteral("txtSkupina"), i, true);
        t->Move(120, 240, 9350, kGroupHeights[i] - 600);
        t->setScrollBars(2);
        t->Change = [this] { bChanged = true; };
        txtSkupina.add(i, std::move(t));
        auto v = std::make_unique<CommandButton>(fraSkupina(i), QStringLiteral("cmdSkupinaVzor"), i);
        v->setCaption(QStringLiteral("Vyplnit ze vzoru"));
        v->Move(9600, 240, 1620, 375);
        cmdSkupinaVzor.add(i, std::move(v));
        auto o = std::make_unique<CommandButton>(fraSkupina(i), QStringLiteral("cmdSkupinaOkno"), i);
        o->setCaption(QStringLiteral("Otevřít v novém okně"));
        o->Move(9600, 660, 1620, 375);
        cmdSkupinaOkno.add(i, std::move(o));
    }
}

// Group 5: the item grid, its buttons and its totals.
void frmFakturyAktVyf::designItemGroup()
{
    // ---- group 5 ----
    flg.Move(120, 240, 11085, 3000);
    flg.setRows(1);
    for (Control *c : {static_cast<Control *>(&txtEdit), static_cast<Control *>(&txtEditMulti),
                       static_cast<Control *>(&cmbList), static_cast<Control *>(&cmbEdit),
                       static_cast<Control *>(&cmdCis)})
        c->setVisible(false);
    placeLineButtons(120, 3300, 3700);
    chkPrepocet.setCaption(QStringLiteral("Automaticky přepočítávat"));
    chkPrepocet.Move(5450, 3320, 2400, kBoxH);
    chkPrepocet.setVisible(false);
    caption(lblZDp, "Základ:", 120, 3690, 700);
    lblZD.Move(850, 3720, 1400, 225);
    caption(lblDp, "DPH:", 2350, 3690, 500);
    lblD.Move(2900, 3720, 1400, 225);
    caption(lblCp, "Celkem:", 4400, 3690, 700);
    lblC.Move(5150, 3720, 1400, 225);
    lblS.Move(6650, 3720, 1400, 225);
    lblMenaSleva.Move(9090, 3720, 2000, 225);
    lblCelkemZaDoklad.Move(120, 3960, 11085, 225);
    lblCelkemZaDoklad.setFontBold(true);

    designCopyRule();
}

void frmFakturyAktVyf::bindChangeMarks()
{
    auto mark = [this] { bChanged = true; };
    for (TextBox *t :
         {&txtAKDenTyp2Datum, &txtAKMesicTyp1Pocet2, &txtAKRokTyp1Pocet, &txtBaleni, &txtDPrijeti, &txtDruhUctovani,
          &txtDSplatnosti, &txtDUZP, &txtDVystaveni, &txtHmotnost, &txtIcDphOdb, &txtIcDphPri, &txtJmenoOdb,
          &txtJmenoPri, &txtKSmlouva, &txtKSymbol, &txtMestoOdb, &txtMestoPri, &txtNazevOdb, &txtNazevPri,
          &txtObjZak, &txtPDSplatnosti, &txtPozn, &txtPscOdb, &txtPscPri, &txtSkup, &txtSleva, &txtSSymbol,
          &txtStatOdb, &txtStatPri, &txtUliceOdb, &txtUlicePri, &txtVSymbol, &txtZaloha, &txtZpDopr})
        t->Change = mark;
    for (ComboBox *c : {&txtAKMesicTyp2Den, &txtAKMesicTyp2Poradi, &txtAKRokTyp1Mesic, &txtAKRokTyp2Den,
                        &txtAKRokTyp2Mesic, &txtAKRokTyp2Poradi, &txtFUhrady})
        c->Change = mark;
    txtFUhrady.Click = mark;
}

// ---- small helpers -------------------------------------------------------------------------

QString frmFakturyAktVyf::directionText() const
{
    return receivedInvoice() ? QStringLiteral("přijaté") : QStringLiteral("vydané");
}

bool frmFakturyAktVyf::seriesNumbered() const
{
    return receivedInvoice() ? modMain::gSeriesNumbering[1] : modMain::gSeriesNumbering[0];
}

void frmFakturyAktVyf::selectText(ComboBox &cmb, const QString &text, bool append)
{
    for (int i = 0; i < cmb.ListCount(); ++i)
        if (cmb.List(i) == text) {
            cmb.setListIndex(i);
            return;
        }
    if (!append || text.isEmpty()) {
        cmb.setListIndex(-1);
        return;
    }
    cmb.AddItem(text);
    cmb.setListIndex(cmb.NewIndex());
}

// ---- the load -------------------------------------------------------------------------------

void frmFakturyAktVyf::Form_Load()
{
    loadFailed_ = false;
    rateMissingAtLoad_ = false;
    // initial state
    bIsLoaded = false;
    bAdvanceColumn = true;
    bCommitOnLostFocus = true;
    {
        QString days = modMain::GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14"), true);
        nDueDays = static_cast<qint16>(std::nearbyint(modMain::ParseDecimal(days)));
    }
    nSeriesDueDays = 0;
    if (nFunkce_ == Mode::New)
        bNova = true;
    nVatRateDefault = static_cast<float>(modMain::gDefaultVatRate);
    if (cSmer_.isEmpty())
        cSmer_ = QStringLiteral("V");

    if (receivedInvoice())
        applyReceivedLook();

    MainWindowHooks *main = mainWindowHooks();
    const bool exportOpen = main && main->hasMenu(QStringLiteral("mnuVyfExportUcto")) &&
                            main->menu(QStringLiteral("mnuVyfExportUcto")).Enabled();
    for (Control *c : {static_cast<Control *>(&lblDruhUctovani), static_cast<Control *>(&txtDruhUctovani),
                       static_cast<Control *>(&cmdDruhUctovani)})
        c->setVisible(exportOpen);

    loadGroupStates(cSmer_ + QStringLiteral("FSkupina"), {2, 3, 4});

    try {
        LoadValueLists();
    } catch (const std::exception &e) {
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    if (nFunkce_ == Mode::FromOrder)
        return;

    flg.setRows(1);
    cFirmProfile = modMain::gDocLanguage;

    if (nFunkce_ == Mode::New) {
        try {
            ApplyNewInvoiceDefaults();
        } catch (const std::exception &e) {
            failLoad(QString::fromUtf8(e.what()));
            return;
        }
    } else if (!openStoredDocument()) {
        return;
    }

    // A fill that fails closes the window, so no later save stores half the lines.
    try {
        SetupGridColumns();
        if (nFunkce_ != Mode::New)
            FillLines();
        RecalcTotals();
    } catch (const std::exception &e) {
        oLines.reset();
        failLoad(QString::fromUtf8(e.what()));
        return;
    }

    if (chkPrijemce.Value() != vbChecked)
        chkPrijemce_Click();

    LoadOwnFirm();

    if (nFunkce_ == Mode::New) {
        FillDefaultTexts();
        finishNewInvoice();
    } else if (nFunkce_ != Mode::TemplateRefill) {
        applyModeControls();
    }

    finishLoad();
}

bool frmFakturyAktVyf::openStoredDocument()
{
    const bool templ = nFunkce_ == Mode::TemplateUpdate || nFunkce_ == Mode::TemplateView ||
                       nFunkce_ == Mode::TemplateRefill;
    try {
        oRecordset = modMain::gDatabase->OpenRecordset(
            (templ ? QStringLiteral("select * from F_vyfavzor where inter=")
                   : QStringLiteral("select * from F_vyfa where inter=")) +
                modMain::ToSqlLiteral(Variant(int(nInter))),
            platform::db::dbOpenDynaset);
        if (oRecordset->EOF()) {
            oRecordset.reset();
            failLoad(QString());
            return false;
        }
        LoadHeader();
        oRecordset.reset();
        if (!receivedInvoice()) {
            LoadCopyRule();
        } else {
            fraSkupina(7).setVisible(false);
            fraPM(7).setVisible(false);
        }
        oLines = modMain::gDatabase->OpenRecordset(
            (templ ? QStringLiteral("select * from F_vyfbvzor where inter=")
                   : QStringLiteral("select * from F_vyfb where inter=")) +
                QString::number(nInter) + QStringLiteral(" Order by radek"),
            platform::db::dbOpenDynaset);
    } catch (const std::exception &e) {
        oRecordset.reset();
        failLoad(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// A head that is gone or cannot be read, or a new invoice that cannot be set up: say so,
// and the window closes by its timer, asking nothing and storing nothing.
void frmFakturyAktVyf::failLoad(const QString &detail)
{
    loadFailed_ = true;
    bIgnoreClicks = false;
    platform::messages().msgBox(loadFailureText(nFunkce_ == Mode::New || nFunkce_ == Mode::FromOrder, detail),
                                platform::vbExclamation, Caption());
    bChanged = false;
    bUnloadByTimer = true;
    tmrUnload.setEnabled(true);
}

void frmFakturyAktVyf::applyReceivedLook()
{
    lblDodavatel.setCaption(QStringLiteral("Odběratel"));
    lblOdberatel.setCaption(QStringLiteral("Dodavatel"));
    for (Control *c : {static_cast<Control *>(&lblVSymbol), static_cast<Control *>(&txtVSymbol),
                       static_cast<Control *>(&lblSSymbol), static_cast<Control *>(&txtSSymbol),
                       static_cast<Control *>(&lblDPrijeti), static_cast<Control *>(&txtDPrijeti)})
        c->setVisible(true);
    txtFUhrady.setWidth(1485);
    for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD),
                       static_cast<Control *>(&optVD)})
        c->setVisible(false);
    chkPrepocet.setVisible(true);
    modMain::ReplaceControlsBackColor(*this, kIssuedBack, kReceivedBack);
}

void frmFakturyAktVyf::applyModeControls()
{
    const QString dir = directionText();
    switch (nFunkce_) {
    case Mode::Update:
        setCaption(QStringLiteral("Aktualizace ") + dir + QStringLiteral(" faktury"));
        break;
    case Mode::TemplateUpdate:
        setCaption(tx(QStringLiteral("Aktualizace vzoru ") + dir + QStringLiteral(" faktury")) +
                   QStringLiteral(" - ") + cVzor);
        fraLBtn.setVisible(false);
        cmdUlozitAnova.setEnabled(false);
        break;
    case Mode::TemplateView:
        setCaption(tx(QStringLiteral("Prohlížení vzoru ") + dir + QStringLiteral(" faktury")) +
                   QStringLiteral(" - ") + cVzor);
        fraLBtn.setVisible(false);
        applyViewLock();
        break;
    case Mode::View:
        setCaption(tx(QStringLiteral("Prohlížení ") + dir + QStringLiteral(" faktury")));
        applyViewLock();
        break;
    default:
        break;
    }
}

void frmFakturyAktVyf::applyViewLock()
{
    for (TextBox *t : {&txtPU, &txtU, &txtKU, &txtUstav, &txtIcoOdb, &txtDicOdb, &txtIcDphOdb, &txtNazevOdb,
                       &txtJmenoOdb, &txtUliceOdb, &txtMestoOdb, &txtPscOdb, &txtStatOdb, &txtSleva})
        t->setLocked(true);
    for (Control *c : {static_cast<Control *>(&cmdUcet), static_cast<Control *>(&cmdVzor),
                       static_cast<Control *>(&cmdRefMaj), static_cast<Control *>(&chkPrepocet),
                       static_cast<Control *>(&cmdAdd(0)), static_cast<Control *>(&cmdIns(0)),
                       static_cast<Control *>(&cmdDel), static_cast<Control *>(&cmdUlozit),
                       static_cast<Control *>(&cmdUlozitAnova), static_cast<Control *>(&cmdVystavit),
                       static_cast<Control *>(&cmdVystavitT), static_cast<Control *>(&cmdOK),
                       static_cast<Control *>(&cmdIco), static_cast<Control *>(&cmdUcetOrg)})
        c->setVisible(false);
    for (Control *c : {static_cast<Control *>(&chkSleva), static_cast<Control *>(&optBD),
                       static_cast<Control *>(&optVD), static_cast<Control *>(&fraTop),
                       static_cast<Control *>(&fraSkupina(0)), static_cast<Control *>(&fraSkupina(1)),
                       static_cast<Control *>(&fraSkupina(7))})
        c->setEnabled(false);
    lockForViewing();
}

void frmFakturyAktVyf::finishNewInvoice()
{
    setCaption(QStringLiteral("Navádění ") + directionText() + QStringLiteral(" faktury"));
    try {
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
    } catch (const std::exception &e) {
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    if (nInter == 0)
        tmrUnload.setEnabled(true);
    ApplySeries();
    cmdAdd_Click(0);
}

void frmFakturyAktVyf::applyCurrencyDisplay()
{
    if (txtMenaFa.Text() == cDomesticCurrency) {
        for (Control *c :
             {static_cast<Control *>(&lblKurz), static_cast<Control *>(&txtKurz), static_cast<Control *>(&lblKcPopis),
              static_cast<Control *>(&txtKc), static_cast<Control *>(&lblKcZDPopis), static_cast<Control *>(&txtKcZD),
              static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&txtKcDan)})
            c->setVisible(false);
        for (int i = 0; i < 3; ++i)
            lblKcMena(i).setVisible(false);
    }
    for (int i = 0; i < 3; ++i)
        lblKcMena(i).setCaption(cDomesticCurrency);

    if (cmbDPH.ListIndex() > 0) {
        for (Label *l : {&lblZDp, &lblZD, &lblDp, &lblD})
            l->setVisible(false);
        lblS.setLeft(lblD.Left());
        lblMenaSleva.setLeft(chkSleva.Value() == vbChecked ? 8490 : 9090);
    }
}

void frmFakturyAktVyf::finishLoad()
{
    applyCurrencyDisplay();

    if (tx(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk")) {
        LayoutPartnerTaxIds(true);
        ShowOwnVatId(true);
        ShowRecipientVatId(true);
    }

    if (!txtDVystaveni.Text().isEmpty() && !txtDSplatnosti.Text().isEmpty()) {
        const QDate issued = modMain::ParseDateDMY(txtDVystaveni.Text());
        const QDate due = modMain::ParseDateDMY(txtDSplatnosti.Text());
        txtPDSplatnosti.setText(QString::number(issued.daysTo(due)));
    }

    if (lblDIC.Caption() == tx(QStringLiteral("Neplátci DPH"))) {
        for (Control *c : {static_cast<Control *>(&lblDUZP), static_cast<Control *>(&txtDUZP),
                           static_cast<Control *>(&picDUZP)})
            c->setVisible(false);
    }

    bUnloadByTimer = false;
    bChanged = false;
    cTypeBeforeDrop = txtTypFa.Text();
    modMain::TranslateForm(*this);

    if ((nFunkce_ == Mode::Update || nFunkce_ == Mode::TemplateRefill) && bNova &&
        txtMenaFa.Text() != cDomesticCurrency) {
        LoadExchangeRate(QString());
        RecalcTotals();
        bChanged = true;
    }
}

// ---- activation and keys ----------------------------------------------------------------------

void frmFakturyAktVyf::Form_Activate()
{
    if (loadFailed_)
        return;
    if (!bIsLoaded) {
        if (firstActivationRunning_)
            return;
        firstActivationRunning_ = true;
        frmQuickHelp::Run(4, 3600, 2500, QString(), QString(), 3000);
        // A new document's rate that its load could not find is not left at 1 unsaid.
        if (rateMissingAtLoad_) {
            rateMissingAtLoad_ = false;
            documentEditor::TellRateMissing(Caption());
        }
        if (nFunkce_ == Mode::Update && !txtFa.Text().trimmed().isEmpty() && StockKeepingOn() &&
            (modMain::gStockIssueOnInvoice || modMain::gStockReceiptOnInvoice) &&
            txtTypFa.Text() == tx(QString::fromUtf8(kTypeFromPriceList))) {
            try {
                auto rs = modMain::gDatabase->OpenRecordset(
                    QStringLiteral("select faktura from m_pohyba where faktura=") +
                        modMain::ToSqlLiteral(Variant(txtFa.Text())),
                    platform::db::dbOpenSnapshot);
                if (!rs->EOF())
                    platform::messages().msgBox(
                        tx(QStringLiteral("Číslo faktury existuje ve skladu. Úpravy fakturovaného zboží nebudou "
                                          "promítnuty na sklad.")),
                        platform::vbInformation | platform::vbOKOnly, Caption());
            } catch (const std::exception &) {
                // The warning only informs; a failed look leaves it out.
            }
        }
        bIsLoaded = true;
        firstActivationRunning_ = false;
    }
    bAdvanceColumn = true;
    bCommitOnLostFocus = true;
    modMouse::HookMouseWheel(*this, modMouse::ScrollBarMode);
}

void frmFakturyAktVyf::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    for (Control *e : {static_cast<Control *>(&txtEdit), static_cast<Control *>(&txtEditMulti),
                       static_cast<Control *>(&cmbList), static_cast<Control *>(&cmbEdit)})
        if (e->Visible())
            return;
    documentKeyDown(KeyCode, txtFa, seriesNumbered());
}

void frmFakturyAktVyf::tmrUnload_Timer()
{
    tmrUnload.setEnabled(false);
    bChanged = false;
    nFunkce_ = Mode::New;
    bUnloadByTimer = true;
    Unload();
}

void frmFakturyAktVyf::txtFa_Change()
{
    if (!seriesNumbered())
        bChanged = true;
}

// ---- layout ---------------------------------------------------------------------------------

void frmFakturyAktVyf::ShowRecipientVatId(bool bShow)
{
    documentEditor::LayoutPartyTaxIds(txtIcoPri, txtIcoPriBezIc, cmdIcoP, lblDicPri, txtDicPri, lblIcDphPri, txtIcDphPri,
                                      bShow, 8940);
}

void frmFakturyAktVyf::ShowOwnVatId(bool bShow)
{
    documentEditor::LayoutOwnTaxIds(lblICO, lbllblDic, lblDIC, lbllblIcDph, lblIcDph, bShow);
}
