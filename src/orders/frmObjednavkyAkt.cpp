#include "frmObjednavkyAkt.h"

#include "rules/userRights.h"
#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "rules/invoiceCalc.h"
#include "common/editorKeys.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "common/modMouse.h"

#include "platform/core/services.h"

#include <QPointer>


using namespace platform::forms;
using platform::Variant;
using namespace orderRecord;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
QDate today() { return platform::appClock().now().date(); }

constexpr double kBoxH = 285;
// Expanded heights of the groups 0 to 4, kept in their tags.
constexpr int kGroupHeights[5] = {1500, 1500, 1500, 4215, 1500};
const char *const kGroupCaptions[5] = {"Nakládka", "Vykládka", "Průvodní text objednávky", "",
                                       "Konečný text objednávky"};
const QColor kJobBack = RGB(213, 230, 240);
const QColor kOrderBack = RGB(0, 192, 192);

void caption(Label &l, const char *text, double left, double top, double width)
{
    l.setCaption(QString::fromUtf8(text));
    l.Move(left, top + 30, width, 225);
}

} // namespace

std::function<void()> &frmObjednavkyAkt::beepHook()
{
    static std::function<void()> hook;
    return hook;
}

frmObjednavkyAkt::frmObjednavkyAkt()
    : Editor(QStringLiteral("frmObjednavkyAkt"), 5, 3, QStringLiteral("txtedit"), QStringLiteral("Vzory")),
      lblObj(fraTop, QStringLiteral("lblObj")),
      txtObj(fraTop, QStringLiteral("txtObj")),
      cmbObjRada(fraTop, QStringLiteral("cmbObjRada"), -1, vbComboDropdownList),
      txtObjRada(fraTop, QStringLiteral("txtObjRada")),
      lblTypObj(fraTop, QStringLiteral("lblTypObj")),
      txtTypObj(fraTop, QStringLiteral("txtTypObj"), -1, vbComboDropdownList),
      lblDVystaveni(fraTop, QStringLiteral("lblDVystaveni")),
      txtPrijeti(fraTop, QStringLiteral("txtPrijeti")),
      picOd(fraTop, QStringLiteral("picOd")),
      lblTermin(fraTop, QStringLiteral("lblTermin")),
      txtTermin(fraTop, QStringLiteral("txtTermin")),
      picDo(fraTop, QStringLiteral("picDo")),
      lblRok(fraTop, QStringLiteral("lblRok")),
      txtRok(fraTop, QStringLiteral("txtRok")),
      lblStav(fraTop, QStringLiteral("lblStav")),
      cmbStav(fraTop, QStringLiteral("cmbStav"), -1, vbComboDropdownList),
      lblObjZak(fraTop, QStringLiteral("lblObjZak")),
      txtObjZak(fraTop, QStringLiteral("txtObjZak")),
      chkPotvrzeni(fraTop, QStringLiteral("chkPotvrzeni")),
      cmbMena(fraTop, QStringLiteral("cmbMena"), -1, vbComboDropdownList),
      cmdPrevzit(fraLBtn, QStringLiteral("cmdPrevzit")),
      lblPSC(fraHlava, QStringLiteral("lblPSC")),
      txtIban(fraHlava, QStringLiteral("txtIban")),
      txtBic(fraHlava, QStringLiteral("txtBic")),
      lblObjednatel(fraHlava, QStringLiteral("lblObjednatel"))
{
    grid_.setRules(gridRules());
    documentEditor::RestoreDesignOrder(*this, {&fraMain, &lblObj, &lblDPH, &cmbMena, &lblKurz, &lblKcPopis, &lblKcZDPopis,
                                               &lblKcMena(0), &fraLBtn, &cmdVzor, &cmdPrevzit, &cmdTisk, &cmdVystavit,
                                               &cmdKonec, &cmdOK, &cmdUlozitAnova, &fraPosuvnik, &lblPSC, &lblStat,
                                               &txtIban, &cmdUcet, &lblObjednatel, &lblIcoOdb, &txtEdit, &txtEditMulti,
                                               &tmrUnload});
    setCaption(QStringLiteral("Aktualizace zakázky"));
    setKeyPreview(true);
    setClientSize(11820, 7890);
    designTop();
    designContent();
    designGroups();
    bindChangeMarks();
    bindHeaderEvents();
    bindItemEvents();
    bindSaveEvents();
    bindIssueEvents();
    bindTextBlockEvents();
    FORMS_ON(cmdTisk, Click);
    bindTemplateEvents();
    FORMS_ON(cmdPrevzit, Click);

    tmrUnload.setInterval(100);
    tmrUnload.setEnabled(false);
    FORMS_ON(tmrUnload, Timer);
}

frmObjednavkyAkt::~frmObjednavkyAkt() = default;

void frmObjednavkyAkt::designTop()
{
    fraMain.setBorderStyle(0);
    fraMain.Move(-60, -150, 11895, 8085);
    fraTop.setBorderStyle(0);
    fraTop.Move(90, 120, 11715, 1695);
    for (Frame *f : {&fraMain, &fraTop})
        f->setBackColor(kJobBack);

    double y = 60;
    caption(lblObj, "Zakázka", 120, y, 900);
    txtObj.Move(1050, y, 1300, kBoxH);
    txtObj.setMaxLength(20);
    cmbObjRada.Move(1050, y, 1300, kBoxH);
    cmbObjRada.setVisible(false);
    txtObjRada.Move(2400, y, 1500, kBoxH);
    txtObjRada.setLocked(true);
    txtObjRada.setTabStop(false);
    caption(lblTypObj, "Druh", 4000, y, 450);
    txtTypObj.Move(4500, y, 1800, kBoxH);
    caption(lblRok, "Rok", 6400, y, 400);
    txtRok.Move(6850, y, 600, kBoxH);
    txtRok.setMaxLength(4);
    caption(lblStav, "Stav", 7550, y, 450);
    cmbStav.Move(8050, y, 1500, kBoxH);
    imgZmeny.Move(11300, y, 285, 285);
    imgZmeny.setToolTipText(QStringLiteral("Historie změn dokladu"));

    y = 390;
    caption(lblDVystaveni, "Přijetí", 120, y, 900);
    txtPrijeti.Move(1050, y, 1100, kBoxH);
    txtPrijeti.setMaxLength(10);
    picOd.Move(2170, y, 285, kBoxH);
    caption(lblTermin, "Dodání", 2550, y, 650);
    txtTermin.Move(3250, y, 1100, kBoxH);
    txtTermin.setMaxLength(10);
    picDo.Move(4370, y, 285, kBoxH);
    for (Image *p : {&picOd, &picDo}) {
        p->setPicture(frmKalendar::Picture());
        p->setToolTipText(QStringLiteral("Kalendář"));
    }
    caption(lblObjZak, "Obj.zákazníka", 4750, y, 1150);
    txtObjZak.Move(5950, y, 2000, kBoxH);
    txtObjZak.setMaxLength(40);
    chkPotvrzeni.setCaption(QStringLiteral("Tisk potvrzení obj."));
    chkPotvrzeni.Move(8100, y, 1900, kBoxH);
    chkPotvrzeni.setVisible(false);

    y = 720;
    caption(lblDPH, "Typ", 120, y, 900);
    cmbDPH.Move(1050, y, 2400, kBoxH);
    caption(lblMenaFa, "Měna", 3550, y, 500);
    cmbMena.Move(4100, y, 900, kBoxH);
    caption(lblKurz, "Kurz", 5100, y, 450);
    txtKurz.Move(5600, y, 1200, kBoxH);
    txtKurz.setMaxLength(20);
    lblKurz.setVisible(false);
    txtKurz.setVisible(false);
    txtKurz.setText(QStringLiteral("1"));

    placeTotals({{&lblCelkemPopis, "Celk.", &txtCelkem, 120},
                 {&lblCelkemZDPopis, "Základ", &txtCelkemZD, 3000},
                 {&lblCelkemDanPopis, "Daň", &txtCelkemDan, 5900}},
                lblMena, 1050, true);
    y = 1380;
    placeTotals({{&lblKcPopis, "Celkem", &txtKc, 120}, {&lblKcZDPopis, "Základ", &txtKcZD, 3000},
                 {&lblKcDanPopis, "DPH", &txtKcDan, 5900}},
                lblKcMena, y, true);
    // The domestic totals show for a foreign currency only.
    for (Control *c : {static_cast<Control *>(&lblKcPopis), static_cast<Control *>(&txtKc),
                       static_cast<Control *>(&lblKcZDPopis), static_cast<Control *>(&txtKcZD),
                       static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&txtKcDan)})
        c->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        lblKcMena(i).setCaption(modMain::gHomeCurrency);
        lblKcMena(i).setVisible(false);
    }
    txtObj.setTag(QStringLiteral("Lock"));
    txtObjRada.setTag(QStringLiteral("Lock"));
    caption(lblText, "Pozn.", lblKcPopis.Left(), y, 680);
    txtPozn.Move(txtKc.Left(), y, 6525, kBoxH);
    txtPozn.setMaxLength(40);

    placeButtonRows(5025, 4905, 1240, kJobBack,
                    {{&cmdVzor, "&Vzor"}, {&cmdPrevzit, "&Převzít data"}, {&cmdTisk, "&Tisk"}, {&cmdVystavit, "&Vystavit"}},
                    {{&cmdUlozit, "&Uložit"}, {&cmdKonec, "&Konec"}, {&cmdOK, "&OK"}, {&cmdUlozitAnova, "&Ulož a nová"}});
    // The side's colour behind the strip's captions; the load swaps it for the other side.
    for (Control *c : {static_cast<Control *>(&chkPotvrzeni), static_cast<Control *>(&lblObj),
                       static_cast<Control *>(&lblDVystaveni), static_cast<Control *>(&lblObjZak),
                       static_cast<Control *>(&lblText), static_cast<Control *>(&lblDPH),
                       static_cast<Control *>(&lblMenaFa), static_cast<Control *>(&lblKurz),
                       static_cast<Control *>(&lblKcPopis), static_cast<Control *>(&lblKcZDPopis),
                       static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&lblCelkemZDPopis),
                       static_cast<Control *>(&lblCelkemDanPopis), static_cast<Control *>(&lblCelkemPopis),
                       static_cast<Control *>(&lblStav), static_cast<Control *>(&lblTermin),
                       static_cast<Control *>(&lblRok), static_cast<Control *>(&lblTypObj)})
        c->setBackColor(kJobBack);
    for (int k = 0; k < 3; ++k) {
        lblMena(k).setBackColor(kJobBack);
        lblKcMena(k).setBackColor(kJobBack);
    }
    cmdVystavitT.setCaption(QStringLiteral("Očíslovat"));
    cmdVystavitT.Move(3720, 0, 1185, 585);
    for (CommandButton *b : {&cmdVystavit, &cmdVystavitT})
        b->setVisible(false);
}

void frmObjednavkyAkt::designContent()
{
    fraPosuvnik.setBorderStyle(0);
    fraPosuvnik.Move(90, 1750, 11385, 5040);
    fraHlava.setBorderStyle(0);
    fraHlava.Move(0, 0, 11385, 12825);
    fraHlava.setBackColor(RGB(255, 255, 255));
    vsc.Move(11535, 1750, 225, 5040);
    vsc.setMin(0);
    vsc.setMax(0);
    vsc.setSmallChange(300);
    linLeva.setPoints(0, 0, 0, 12810);
    linPrava.setPoints(11370, 0, 11370, 12810);
    linPosledni.setPoints(0, 12810, 11370, 12810);

    // ---- own firm ----
    PlaceOwnFirm(QStringLiteral("Dodavatel:"), 270);
    lblPSC.Move(4500, lblMesto.Top(), 1000, 225);
    lblPSC.setUseMnemonic(false);
    lblRegistrace.setCaption(QStringLiteral("Registrace"));
    // The account and its IBAN end where the groups begin (2580).
    caption(lblUcet, "Účet", 120, 2010, 1100);
    txtPU.Move(1335, 2010, 700, kBoxH);
    txtU.Move(2095, 2010, 1200, kBoxH);
    txtKU.Move(3355, 2010, 600, kBoxH);
    txtUstav.Move(4015, 2010, 1000, kBoxH);
    txtIban.Move(1335, 2295, 2400, kBoxH);
    txtBic.Move(3800, 2295, 1215, kBoxH);
    for (TextBox *t : {&txtPU, &txtU, &txtKU, &txtUstav, &txtIban, &txtBic})
        t->setTabStop(false);
    txtIban.setLocked(true);
    txtBic.setLocked(true);
    cmdUcet.setCaption(QStringLiteral("..."));
    cmdUcet.Move(5050, 2010, 285, kBoxH);
    cmdUcet.setToolTipText(QStringLiteral("Výběr účtu majitele"));

    // ---- partner ----
    PlacePartner(lblObjednatel, QStringLiteral("Odběratel:"));
    txtIcoOdbBezIc.setMaxLength(10);
}

void frmObjednavkyAkt::designGroups()
{
    for (int i = 0; i < 5; ++i) {
        Frame &g = fraSkupina(i);
        placeGroup(i, kGroupHeights[i], RGB(255, 255, 255), kGroupCaptions[i]);
        if (i == 3)
            continue;
        auto t = std::make_unique<TextBox>(g, QStringLiteral("txtSkupina"), i, true);
        t->Move(60, 450, 11235, kGroupHeights[i] - 600);
        t->setScrollBars(2);
        txtSkupina.add(i, std::move(t));
        auto o = std::make_unique<CommandButton>(g, QStringLiteral("cmdSkupinaOkno"), i);
        o->setCaption(QStringLiteral("Otevřít v novém okně"));
        o->Move(7500, 90, 1800, 315);
        cmdSkupinaOkno.add(i, std::move(o));
        auto v = std::make_unique<CommandButton>(g, QStringLiteral("cmdSkupinaVzor"), i);
        v->setCaption(QStringLiteral("Vyplnit ze vzoru"));
        v->Move(9400, 90, 1800, 315);
        cmdSkupinaVzor.add(i, std::move(v));
    }

    // ---- the item frame ----
    flg.Move(60, 120, 11235, 3000);
    flg.setRows(1);
    flg.setCols(invoiceCalc::kCols);
    // The line buttons made anew come after the text blocks in the tab order.
    cmdAdd.create(0);
    cmdIns.create(0);
    placeLineButtons(60, 3180, 3650);
    // Each value a blank or more after its caption, room for a line's base and VAT
    // under a million and its total, all before the discount's caption at 4760.
    caption(lblZDp, "Základ DPH", 60, 3570, 900);
    lblZD.Move(1005, 3600, 810, 225);
    caption(lblDp, "DPH", 1890, 3570, 375);
    lblD.Move(2295, 3600, 810, 225);
    caption(lblCp, "Celkem", 3180, 3570, 585);
    lblC.Move(3795, 3600, 885, 225);
    lblS.Move(5940, 3600, 1000, 225);
    lblMenaSleva.Move(5220, 3570, 700, 225);
    // Its caption changes with the discount ("Cena/MJ/sleva"), and so does its width.
    lblMenaSleva.setAutoSize(true);
    lblMenaSleva.setCaption(QStringLiteral("Cena/MJ"));
    for (Control *c : {static_cast<Control *>(&txtEdit), static_cast<Control *>(&txtEditMulti),
                       static_cast<Control *>(&cmbList), static_cast<Control *>(&cmbEdit),
                       static_cast<Control *>(&cmdCis)})
        c->setVisible(false);
    lblCelkemZaDoklad.Move(60, 3870, 11235, 225);
    lblCelkemZaDoklad.setFontBold(true);
    lblCelkemZaDoklad.setBackColor(kJobBack);
}

// ---- small helpers -------------------------------------------------------------------------

bool frmObjednavkyAkt::seriesNumbered() const
{
    return nStrana_ == Job ? modMain::gSeriesNumberingJobs : modMain::gSeriesNumberingOrders;
}

bool frmObjednavkyAkt::foreignCurrency() const { return cmbMena.Text() != modMain::gHomeCurrency; }

QString frmObjednavkyAkt::typeText(const char *untranslated) const { return tx(untranslated); }

bool frmObjednavkyAkt::selectText(ComboBox &cmb, const QString &text, bool append)
{
    for (int i = 0; i < cmb.ListCount(); ++i)
        if (cmb.List(i) == text) {
            cmb.setListIndex(i);
            return true;
        }
    if (!append || text.isEmpty())
        return false;
    cmb.AddItem(text);
    cmb.setListIndex(cmb.NewIndex());
    return true;
}

// ---- the protocol -------------------------------------------------------------------------

void frmObjednavkyAkt::Navedeni(bool pVazba, qint32 pInter)
{
    nInter = pInter;
    nFunkce_ = Mode::Update;
    bLinkToSource = pVazba;
    bPlainCopy = !pVazba;
    Show();
    if (loadFailed_ || isUnloaded())
        return;
    // From here on the window holds a new document.
    nFunkce_ = Mode::New;
    try {
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
    } catch (const std::exception &e) {
        nInter = 0;
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    if (nInter == 0)
        tmrUnload.setEnabled(true);
}

frmObjednavkyAkt *frmObjednavkyAkt::OpenNew(quint8 side, const QString &series)
{
    if (!modMain::SeriesAllowedAtClick(modMain::OrderSeriesPrefix(side == Job), series, {}))
        return nullptr;
    QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
    f->setFunkce(Mode::New);
    f->setStrana(side);
    f->setRada(series);
    f->Show();
    return f && !f->isUnloaded() ? f.data() : nullptr;
}

// ---- the load -------------------------------------------------------------------------------

void frmObjednavkyAkt::Form_Load()
{
    resetState();
    loadGroupStates(QStringLiteral("OSkupina"), {0, 1, 2});
    try {
        LoadValueLists();
        if (nFunkce_ != Mode::New) {
            if (!LoadHeader())
                return;
        } else {
            ApplyNewDocumentDefaults();
        }
        OpenOwnFirm();
        if (nFunkce_ == Mode::New)
            ApplyNewDocumentFirm();
        LoadLinesAndTotals();
        if (nFunkce_ == Mode::New)
            ApplyNewDocumentCurrency();
        oRecordset.reset();
        ApplyModeCaption();
    } catch (const std::exception &e) {
        oRecordset.reset();
        oLines.reset();
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    if (loadFailed_)
        return;
    FinishLoad();
}

void frmObjednavkyAkt::resetState()
{
    loadFailed_ = false;
    rateMissingAtLoad_ = false;
    bIsLoaded = false;
    bAdvanceColumn = true;
    bCommitOnLostFocus = true;
    if (nFunkce_ == Mode::New)
        bNova = true;
    nVatRateDefault = float(modMain::gDefaultVatRate);
}

// A head that is gone or cannot be read, or a new document that cannot be set up: say
// so, and the window closes by its timer, asking nothing and storing nothing.
void frmObjednavkyAkt::failLoad(const QString &detail)
{
    loadFailed_ = true;
    bIgnoreClicks = false;
    platform::messages().msgBox(loadFailureText(nFunkce_ == Mode::New, detail), platform::vbExclamation, Caption());
    bChanged = false;
    tmrUnload.setEnabled(true);
}

void frmObjednavkyAkt::LoadValueLists()
{
    {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select CenikDPH from S_Param"), platform::db::dbOpenSnapshot);
        const Variant v = rs->EOF() ? Variant() : rs->Fields(0).Value();
        bPriceListWithVat = !v.isNull() && !v.isEmpty() && v.toBool();
    }
    flg.setRows(1);
    cFirmProfile = modMain::gDocLanguage;

    bIgnoreClicks = true;
    txtTypObj.Clear();
    if (modMain::gStockKeeping)
        txtTypObj.AddItem(typeText(kTypeFromPriceList));
    txtTypObj.AddItem(typeText(kTypeGoods));
    txtTypObj.AddItem(typeText(kTypeServices));

    cmbStav.Clear();
    cmbStav.AddItem(QString());
    auto codeList = [](const char *list) {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_CisB Where Ciselnik=") +
                                                        modMain::ToSqlLiteral(Variant(QString::fromLatin1(list))) +
                                                        QStringLiteral(" order by Tridit"),
                                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant h = rs->Fields(QStringLiteral("Hodnota")).Value();
            if (!h.isNull() && !h.toString().trimmed().isEmpty())
                out << h.toString();
        }
        return out;
    };
    for (const QString &s : codeList("stavobjzak"))
        cmbStav.AddItem(s);
    cmbMena.Clear();
    const QStringList currencies = codeList("mena");
    for (const QString &c : currencies)
        cmbMena.AddItem(c);
    if (cmbMena.ListCount() == 0)
        cmbMena.AddItem(modMain::gHomeCurrency);
    bIgnoreClicks = false;
}

void frmObjednavkyAkt::buildVatModeList()
{
    cmbDPH.Clear();
    const QString noun = sideNoun(nStrana_);
    cmbDPH.AddItem(tx(noun + QStringLiteral(" s daní")));
    cmbDPH.setItemData(cmbDPH.NewIndex(), WithVat);
    cmbDPH.AddItem(tx(noun + QStringLiteral(" bez daně")));
    cmbDPH.setItemData(cmbDPH.NewIndex(), WithoutVat);
    if (modMain::gVatPayer) {
        cmbDPH.AddItem(tx("Přenesení daňové povinnosti"));
        cmbDPH.setItemData(cmbDPH.NewIndex(), ReverseCharge);
    }
}

void frmObjednavkyAkt::OpenOwnFirm()
{
    oRecordset = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select * from F_Majitel") + firmProfile(Variant(modMain::gDocLanguage), QStringLiteral("1")),
        platform::db::dbOpenSnapshot);
}

void frmObjednavkyAkt::LoadLinesAndTotals()
{
    if (lblRegistrace.Caption().isEmpty() && oRecordset && !oRecordset->EOF()) {
        const Variant r = oRecordset->Fields(QStringLiteral("Registrace")).Value();
        lblRegistrace.setCaption(r.isNull() ? QString() : r.toString());
    }
    SetupGridColumns();
    if (nFunkce_ != Mode::New && oLines) {
        // A fill that fails closes the window, so no later save stores half the lines.
        if (!oLines->EOF())
            FillLines(*oLines);
        oLines.reset();
    }
    RecalcTotals();
}

void frmObjednavkyAkt::ApplyModeCaption()
{
    const QString word = sideWord(nStrana_);
    switch (nFunkce_) {
    case Mode::Update:
        setCaption(QStringLiteral("Aktualizace ") + word);
        break;
    case Mode::TemplateUpdate:
        setCaption(tx(QStringLiteral("Aktualizace vzoru ") + word) + QStringLiteral(" - ") + cVzor);
        fraLBtn.setVisible(false);
        cmdUlozitAnova.setEnabled(false);
        break;
    case Mode::TemplateView:
        setCaption(tx(QStringLiteral("Prohlížení vzoru ") + word) + QStringLiteral(" - ") + cVzor);
        fraLBtn.setVisible(false);
        applyViewLock();
        break;
    case Mode::View:
        setCaption(QStringLiteral("Prohlížení ") + word);
        applyViewLock();
        break;
    case Mode::New: {
        ApplyDefaultTexts();
        setCaption(QStringLiteral("Navádění ") + word);
        nInter = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (nInter == 0)
            tmrUnload.setEnabled(true);
        txtRok.setText(QString::number(today().year()));
        break;
    }
    default:
        break;
    }
}

// The text blocks the definitions of the document's language name as the side's defaults.
void frmObjednavkyAkt::ApplyDefaultTexts()
{
    documentRecord::BlockNames names;
    const QString prefix = sideNoun(nStrana_) + QStringLiteral(" - ");
    const char *const blocks[4] = {"nakládka", "vykládka", "průvodní text", "konečný text"};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = prefix + QString::fromUtf8(blocks[i]);
    const auto texts = documentRecord::DefaultTexts(*modMain::gDatabase, cFirmProfile, names);
    const int boxes[4] = {0, 1, 2, 4};
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            txtSkupina(boxes[i]).setText(*texts[i]);
}

void frmObjednavkyAkt::applyViewLock()
{
    for (Control *c :
         {static_cast<Control *>(&cmdRefMaj), static_cast<Control *>(&cmdAdd(0)), static_cast<Control *>(&cmdIns(0)),
          static_cast<Control *>(&cmdDel), static_cast<Control *>(&cmdVice), static_cast<Control *>(&cmdVzor),
          static_cast<Control *>(&cmdUlozit), static_cast<Control *>(&cmdUlozitAnova), static_cast<Control *>(&cmdOK),
          static_cast<Control *>(&cmdVystavit), static_cast<Control *>(&cmdVystavitT), static_cast<Control *>(&cmdUcet),
          static_cast<Control *>(&cmdIco)})
        c->setVisible(false);
    for (TextBox *t : {&txtSleva, &txtObj, &txtObjZak, &txtRok, &txtPozn, &txtPrijeti, &txtTermin, &txtPU, &txtU, &txtKU,
                       &txtUstav, &txtIcoOdb, &txtDicOdb, &txtIcDphOdb, &txtNazevOdb, &txtJmenoOdb, &txtUliceOdb,
                       &txtMestoOdb, &txtPscOdb})
        t->setLocked(true);
    for (ComboBox *c : {&cmbDPH, &cmbStav})
        c->setLocked(true);
    for (Control *c : {static_cast<Control *>(&chkSleva), static_cast<Control *>(&optBD),
                       static_cast<Control *>(&optVD), static_cast<Control *>(&fraTop)})
        c->setEnabled(false);
    lockForViewing();
}

void frmObjednavkyAkt::FinishLoad()
{
    const bool editing = nFunkce_ == Mode::New || nFunkce_ == Mode::Update;
    if (modMain::gAppTitle == QLatin1String("Tarvolin") && editing) {
        cmdPrevzit.setVisible(false);
        cmdVystavit.setLeft(cmdVzor.Left());
        cmdVzor.setLeft(cmdPrevzit.Left());
    }
    if (!txtObjRada.Text().isEmpty() && txtObj.Text().isEmpty() && editing)
        ApplyNumberOnSave();
    if (cmbDPH.ListIndex() == WithoutVat || cmbDPH.ListIndex() == ReverseCharge)
        for (Label *l : {&lblZDp, &lblZD, &lblDp, &lblD})
            l->setVisible(false);
    if (tx("#aktualnijazyk") == QLatin1String("sk")) {
        LayoutPartnerTaxIds(true);
        LayoutOwnTaxIds(true);
    }
    bChanged = false;
    cPrevTypObj = txtTypObj.Text();
    modMain::TranslateForm(*this);
    if ((nFunkce_ == Mode::Update || nFunkce_ == Mode::TemplateRefill) && foreignCurrency() && bNova) {
        LoadExchangeRate();
        RecalcTotals();
        bChanged = true;
    }
}

// ---- activation and keys ----------------------------------------------------------------------

void frmObjednavkyAkt::Form_Activate()
{
    if (loadFailed_)
        return;
    bCommitOnLostFocus = true;
    const bool first = !bIsLoaded;
    bIsLoaded = true;
    bAdvanceColumn = true;
    // A copy's rate that the load could not find is not left at 1 unsaid.
    if (first && rateMissingAtLoad_) {
        rateMissingAtLoad_ = false;
        documentEditor::TellRateMissing(Caption());
    }
    if (seriesNumbered() && (nFunkce_ == Mode::New || nFunkce_ == Mode::Update) && txtObjZak.Visible() &&
        txtObjZak.Enabled() && fraTop.Enabled())
        txtObjZak.SetFocus();
    modMouse::UnhookMouseWheel();
    modMouse::HookMouseWheel(*this, modMouse::ScrollBarMode);
}

void frmObjednavkyAkt::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // An open cell editor takes its own keys.
    if (grid_.isEditing())
        return;
    documentKeyDown(KeyCode, txtObj, seriesNumbered());
}

// ---- closing ----------------------------------------------------------------------------------

void frmObjednavkyAkt::tmrUnload_Timer()
{
    tmrUnload.setEnabled(false);
    bChanged = false;
    Unload();
}

void frmObjednavkyAkt::Form_Unload(int &Cancel)
{
    if (!modMain::MayDropChanges(bChanged, Caption())) {
        Cancel = 1;
        return;
    }
    saveGroupStates(QStringLiteral("OSkupina"));
    try {
        modMain::gDatabase->Execute(QStringLiteral("drop table ") + lineWorkTable());
    } catch (const std::exception &) {
        // The save may never have made it.
    }
    try {
        if (nInter != 0 && !anotherWindowHolds())
            modMain::UnlockRecord(nInter);
    } catch (const std::exception &) {
        // No lock held, or the data file gone: nothing to release.
    }
    // A new document is selected by the open overview of its side at its next fill.
    if (bNova) {
        const auto &overview = nStrana_ == Job ? popups::entryPoints().jobList : popups::entryPoints().orderList;
        if (overview)
            if (Form *o = overview(); o && o->isLoaded())
                o->setProperty("nNajdiId", nInter);
    }
    modMouse::UnhookMouseWheel();
}

// ---- layout ---------------------------------------------------------------------------------

void frmObjednavkyAkt::LayoutOwnTaxIds(bool show)
{
    documentEditor::LayoutOwnTaxIds(lblICO, lbllblDic, lblDIC, lbllblIcDph, lblIcDph, show);
}

void frmObjednavkyAkt::ApplySideCaptions(quint8 side)
{
    nStrana_ = side;
    const bool job = side == Job;
    lblObj.setCaption(tx(job ? "Zakázka" : "Objednávka"));
    lblDodavatel.setCaption(tx(job ? "Dodavatel:" : "Odběratel:"));
    lblObjednatel.setCaption(tx(job ? "Odběratel:" : "Dodavatel:"));
    lblDVystaveni.setCaption(tx(job ? "Přijetí" : "Vystav."));
    txtPrijeti.setToolTipText(tx(job ? "Datum přijetí" : "Datum vystavení"));
    chkPotvrzeni.setVisible(!job);
    modMain::ReplaceControlsBackColor(*this, job ? kOrderBack : kJobBack, job ? kJobBack : kOrderBack);
}

// ---- what the organisation overview writes ----------------------------------------------------

void frmObjednavkyAkt::setControlText(const QString &control, const QString &text)
{
    if (auto *t = dynamic_cast<TextBox *>(findControl(control)))
        t->setText(text);
}

void frmObjednavkyAkt::setControlValue(const QString &control, int value)
{
    if (auto *c = dynamic_cast<CheckBox *>(findControl(control)))
        c->setValue(value);
}

void frmObjednavkyAkt::setListIndex(const QString &control, int index)
{
    if (auto *c = dynamic_cast<ComboBox *>(findControl(control)))
        c->setListIndex(index);
}
