#include "settings/frmMajitel.h"

#include "platform/db/dao.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "common/modMain.h"
#include "common/waitwindows.h"

#include "platform/core/services.h"

#include <QPointer>
#include <algorithm>
#include <vector>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

QString lockTitle() { return xlate("Aktualizace údajů majitele"); }

struct Box {
    int index;
    const char *label;  // nullptr: a further address line
    int maxLength;
    const char *toolTip;
};

// In the focus order; the never shown boxes last.
const Box kBoxes[] = {
    {0, "IČ", 14, "IČ firmy"},
    {1, "DIČ", 50, "DIČ firmy"},
    {37, "IČ DPH", 50, "IČ DPH firmy"},
    {2, "Název", 60, "Název firmy"},
    {3, "Adresa", 40, "První řádek adresy majitele (ulice)"},
    {4, nullptr, 40, "Druhý řádek adresy majitele (PSČ a město)"},
    {31, nullptr, 40, "Třetí řádek adresy majitele (stát)"},
    {22, "Reg.OR", 70, "Registrace v obchodním rejstříku"},
    {7, "WWW", 40, "www adresa"},
    {8, "E-mail", 250, "E-mailová adresa"},
    {29, "Telefon", 30, "Telefon"},
    {30, "Fax", 30, "Fax"},
    {5, "PSČ", 5, ""},
    {6, "Nadpis katalogu", 100, "Nadpis exportovaného grafického katalogu"},
    {32, "EAN regionu", 3, ""},
    {33, "EAN firmy", 10, ""},
};

constexpr int kIco = 0, kDic = 1, kIcDph = 37;

} // namespace

void frmMajitel::ShowWithLock()
{
    if (modMain::RefuseDeniedRight(QStringLiteral("AktMaj"), lockTitle()))
        return;
    if (!modMain::EnterFunction(QStringLiteral("AM"), lockTitle()))
        return;
    ShowModal();
}

void frmMajitel::ShowModal()
{
    // Reached without the menu too (the set-up wizard), so the right is asked here again.
    if (modMain::RefuseDeniedRight(QStringLiteral("AktMaj"), lockTitle()))
        return;
    QPointer<frmMajitel> f = new frmMajitel;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmMajitel::frmMajitel()
    : Form(QStringLiteral("frmMajitel")), txt(*this, QStringLiteral("txt")), lbl(*this, QStringLiteral("lbl")),
      chkDph(*this, QStringLiteral("chkDph")), chkPDP(*this, QStringLiteral("chkPDP")),
      cmdSave(*this, QStringLiteral("cmdSave")), cmdOK(*this, QStringLiteral("cmdOK")),
      cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setCaption(QStringLiteral("Údaje majitele"));
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(8000, 3960);

    for (const Box &b : kBoxes) {
        TextBox &t = b.index == 0 ? txt(0) : txt.create(b.index);
        t.setMaxLength(b.maxLength);
        t.setToolTipText(QString::fromUtf8(b.toolTip));
        Label &l = b.index == 0 ? lbl(0) : lbl.create(b.index);
        l.setCaption(b.label ? QString::fromUtf8(b.label) : QString());
        l.setVisible(b.label != nullptr);
    }
    const double left = 1080, row = 360, full = 6800;
    auto place = [&](int index, double x, double top, double width) {
        txt(index).Move(x, top, width, 285);
        lbl(index).Move(x == left ? 120 : x - 840, top + 30, x == left ? 900 : 780, 255);
    };
    place(kIco, left, 120, 1500);
    place(kDic, 3540, 120, 2100);
    place(kIcDph, 5700, 120, 1200);
    txt(kIcDph).setVisible(false);
    lbl(kIcDph).setVisible(false);
    chkDph.setCaption(QStringLiteral("Plátce DPH"));
    chkDph.setToolTipText(QStringLiteral("Plátce/neplátce DPH"));
    chkDph.Move(6300, 120, 1560, 285);
    place(2, left, 120 + row, full);
    place(3, left, 120 + 2 * row, full);
    place(4, left, 120 + 3 * row, full);
    place(31, left, 120 + 4 * row, full);
    place(22, left, 120 + 5 * row, full);
    place(7, left, 120 + 6 * row, 3000);
    place(29, 4980, 120 + 6 * row, 2900);
    place(8, left, 120 + 7 * row, 3000);
    place(30, 4980, 120 + 7 * row, 2900);
    chkPDP.setCaption(QStringLiteral("Přenesení  daňové povinnosti"));
    chkPDP.setToolTipText(QStringLiteral("Používat přenesení daňové povinnosti"));
    chkPDP.Move(left, 120 + 8 * row, 3600, 285);
    for (int hidden : {5, 6, 32, 33})
        place(hidden, left, 120, 1000);

    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdSave.setToolTipText(QStringLiteral("Uložení změn"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení aktualizace údajů majitele"));
    double x = 7880 - 3 * 1155 - 2 * 105;
    for (CommandButton *b : {&cmdSave, &cmdOK, &cmdEnd}) {
        b->Move(x, 3480, 1155, 375);
        x += 1260;
    }
    // IČ, DIČ, IČ DPH, the two boxes, the other fields, the buttons.
    std::vector<Control *> order = {&txt(kIco), &txt(kDic), &txt(kIcDph), &chkDph, &chkPDP};
    for (const Box &b : kBoxes)
        if (b.index != kIco && b.index != kDic && b.index != kIcDph)
            order.push_back(&txt(b.index));
    order.insert(order.end(), {&cmdSave, &cmdOK, &cmdEnd});
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->setTabIndex(int(i));

    FORMS_ON(chkDph, Click);
    FORMS_ON(chkPDP, Click);
    FORMS_ON_ARRAY(txt, TextBox, Change);
    FORMS_ON_ARRAY(txt, TextBox, GotFocus);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
}

bool frmMajitel::slovak() const { return xlate("#aktualnijazyk") == QLatin1String("sk"); }
bool frmMajitel::german() const { return xlate("#aktualnijazyk") == QLatin1String("de"); }

void frmMajitel::layOutForSlovak()
{
    TextBox &ico = txt(kIco), &dic = txt(kDic), &icDph = txt(kIcDph);
    Label &lDic = lbl(kDic), &lIcDph = lbl(kIcDph);
    ico.setWidth(1250);
    lDic.setLeft(ico.Left() + ico.Width() + 120);
    dic.Move(lDic.Left() + lDic.Width() + 60, dic.Top(), ico.Width(), dic.Height());
    lIcDph.setLeft(dic.Left() + dic.Width() + 120);
    icDph.Move(lIcDph.Left() + lIcDph.Width() + 60, dic.Top(), ico.Width() + 210, dic.Height());
    lIcDph.setVisible(true);
    icDph.setVisible(true);
    // The VAT-payer box keeps the row's right end.
    chkDph.setLeft(std::max(chkDph.Left(), icDph.Left() + icDph.Width() + 120));
    setClientSize(std::max(ScaleWidth(), chkDph.Left() + chkDph.Width() + 120), ScaleHeight());
}

void frmMajitel::Form_Load()
{
    if (slovak())
        layOutForSlovak();
    modMajitel::OwnFirm f;
    bool found = false;
    try {
        found = modMajitel::LoadOwnFirm(modMain::gDocLanguage, f);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    storedDph_ = found ? f.dph : Variant();
    txt(kIco).setText(f.ico);
    txt(kDic).setText(f.dic);
    chkPDP.setValue(f.pdp ? vbChecked : vbUnchecked);
    chkDph.setValue(vbUnchecked);
    if (!found || (!f.dph.isNull() && !f.dph.toBool())) {
        nonPayerState(false);
    } else if (f.dph.toBool()) {
        chkDph.setValue(vbChecked);  // the rules of ticking run
    }
    txt(2).setText(f.nazev);
    txt(3).setText(f.ulice);
    txt(4).setText(f.mesto);
    txt(31).setText(f.stat);
    txt(5).setText(f.psc);
    txt(22).setText(f.registrace);
    txt(7).setText(f.www);
    txt(8).setText(f.email);
    txt(29).setText(f.telefon);
    txt(30).setText(f.fax);
    txt(6).setText(f.wwwPoznamka);
    txt(32).setText(f.eanRegion);
    txt(33).setText(f.eanFirma);
    txt(kIcDph).setText(f.icDph);
    for (int hidden : {5, 6, 32, 33}) {
        txt(hidden).setVisible(false);
        lbl(hidden).setVisible(false);
    }
    bChanged = false;
    modMain::TranslateForm(*this, 0);
}

void frmMajitel::payerState()
{
    TextBox &dic = txt(kDic), &icDph = txt(kIcDph);
    dic.setEnabled(true);
    dic.setBackColor(systemColor(vbWindowBackground));
    if (dic.Text() == xlate("Neplátci DPH"))
        dic.setText(QString());
    icDph.setEnabled(true);
    icDph.setBackColor(systemColor(vbWindowBackground));
    icDph.setText(QString());
    chkPDP.setEnabled(true);
}

void frmMajitel::nonPayerState(bool fillDic)
{
    TextBox &dic = txt(kDic), &icDph = txt(kIcDph);
    if (!slovak()) {
        dic.setEnabled(false);
        if (fillDic)
            dic.setText(xlate("Neplátci DPH"));
        dic.setBackColor(systemColor(vbActiveBorder));
    }
    icDph.setEnabled(false);
    icDph.setBackColor(systemColor(vbActiveBorder));
    if (fillDic)
        icDph.setText(QString());
    chkPDP.setValue(vbUnchecked);
    chkPDP.setEnabled(false);
}

void frmMajitel::chkDph_Click()
{
    if (bPuttingBack_)
        return;
    if (chkDph.Value() == vbChecked) {
        payerState();
        return;
    }
    bool withVat = false;
    try {
        withVat = modMajitel::AnyInvoiceWithVat();
    } catch (const platform::VbError &) {
        withVat = true;  // unknown: ask rather than pass over it
    }
    if (withVat && platform::messages().msgBox(xlate("Pozor! Některé faktury obsahují daň. Pokračovat?"),
                                               platform::vbYesNo | platform::vbExclamation, Caption()) != platform::vbYes) {
        bPuttingBack_ = true;
        chkDph.setValue(vbChecked);
        bPuttingBack_ = false;
        return;
    }
    nonPayerState(true);
}

void frmMajitel::chkPDP_Click() { bChanged = true; }

void frmMajitel::txt_Change(int Index)
{
    Q_UNUSED(Index);
    bChanged = true;
}

void frmMajitel::txt_GotFocus(int Index)
{
    if (Index == kDic) {
        TextBox &dic = txt(kDic);
        const QString ico = txt(kIco).Text().trimmed();
        if (dic.Text().trimmed().isEmpty() && !ico.isEmpty() && !slovak() && !german())
            modMain::ProposeText(dic, QStringLiteral("CZ") + ico);
    } else if (Index == kIcDph) {
        TextBox &icDph = txt(kIcDph);
        const QString dic = txt(kDic).Text().trimmed();
        if (slovak() && icDph.Text().isEmpty() && !dic.isEmpty())
            modMain::ProposeText(icDph, QStringLiteral("SK") + dic);
    }
}

void frmMajitel::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (!dynamic_cast<TextBox *>(ActiveControl()))
        return;
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        KeyCode = 0;
        modMain::SendKeyPress(vbKeyTab, 0);
    } else if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        modMain::SendKeyPress(vbKeyTab, 256);
    }
}

modMajitel::OwnFirm frmMajitel::fromBoxes() const
{
    modMajitel::OwnFirm f;
    f.ico = txt(kIco).Text();
    f.dic = txt(kDic).Text();
    f.icDph = txt(kIcDph).Text();
    f.nazev = txt(2).Text();
    f.ulice = txt(3).Text();
    f.mesto = txt(4).Text();
    f.psc = txt(5).Text();
    f.stat = txt(31).Text();
    f.registrace = txt(22).Text();
    f.www = txt(7).Text();
    f.email = txt(8).Text();
    f.telefon = txt(29).Text();
    f.fax = txt(30).Text();
    f.wwwPoznamka = txt(6).Text();
    f.eanRegion = txt(32).Text();
    f.eanFirma = txt(33).Text();
    f.dph = Variant(chkDph.Value() == vbChecked);
    f.pdp = chkPDP.Value() == vbChecked;
    return f;
}

bool frmMajitel::SaveOwnFirm(bool bClosing)
{
    if (modMain::RefuseInArchive(Caption()))
        return false;
    const modMajitel::OwnFirm f = fromBoxes();
    // The organisations' VAT preset follows the firm only when its status changes,
    // so that each organisation keeps its own choice otherwise.
    const bool statusChanged = storedDph_.isNull() || storedDph_.toBool() != f.dph.toBool();
    if (!modMajitel::SaveOwnFirm(modMain::gDocLanguage, f, statusChanged, Caption()))
        return false;
    storedDph_ = f.dph;
    modMain::gVatPayer = f.dph.toBool();
    modMain::gReverseCharge = f.pdp;
    modMajitel::ShowReverseChargeReports(modMain::gReverseCharge);
    if (!bClosing) {
        QPointer<SaveBox> box = new SaveBox;
        box->Show(vbModal);
        if (box && !box->isUnloaded())
            box->Unload();
    }
    bChanged = false;
    return true;
}

void frmMajitel::cmdSave_Click() { SaveOwnFirm(false); }

void frmMajitel::cmdOK_Click()
{
    if (SaveOwnFirm(true))
        Unload();
}

void frmMajitel::cmdEnd_Click() { Unload(); }

void frmMajitel::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
        Cancel = 1;
}

void frmMajitel::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    try {
        modMain::LeaveFunction(QStringLiteral("AM"), lockTitle());
    } catch (const platform::VbError &) {
    }
}
