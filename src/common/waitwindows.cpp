#include "waitwindows.h"

#include "platform/forms/notice.h"

#include "modMain.h"

#include "platform/forms/progress.h"

#include <QPointer>
#include <cmath>

using namespace platform::forms;

namespace {
const QColor kLightGrey(0xE0, 0xE0, 0xE0);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
} // namespace

namespace modMain {

// The main program's text stands 35 twips above the middle.
void DrawProgressPercent(PictureBox &picture, float fraction, bool exact)
{
    platform::forms::drawProgressPercent(picture, fraction, exact, 35);
}

} // namespace modMain

// ---- Hlaska -------------------------------------------------------------------------------

Hlaska::Hlaska() : Form(QStringLiteral("Hlaska")), lbl(*this, QStringLiteral("lbl")), picStatus(*this, QStringLiteral("picStatus"))
{
    setFixedBorder(true);
    setMdiChild(false);
    setBackColor(kLightGrey);
    setClientSize(6030, 1470);
    lbl.setForeColor(kDarkBlue);
    lbl.setFontBold(true);
    lbl.setAlignment(vbCenter);
    lbl.setBackStyle(0);
    lbl.Move(2273, 645, 1485, 195);
    lbl.setUseMnemonic(false);
    lbl.setAutoSize(true);
    lbl.setCaption(QStringLiteral("Moment prosím..."));
    picStatus.Move(150, 900, 5715, 270);
    picStatus.setVisible(false);
}

void Hlaska::Form_Load()
{
    modMain::TranslateForm(*this, 0);
    centreLabel();
}

void Hlaska::HlaskaText(const QString &txt)
{
    lbl.setCaption(txt);
    centreLabel();
}

void Hlaska::centreLabel()
{
    lbl.setLeft(std::max(0.0, std::floor((ScaleWidth() - lbl.Width()) / 2)));
}

void Hlaska::Update(float pValue, float pMax)
{
    modMain::DrawProgressPercent(picStatus, pValue / pMax, false);
}

// ---- frmPrevod ------------------------------------------------------------------------------

frmPrevod::frmPrevod()
    : Form(QStringLiteral("frmPrevod")), lblAbout(*this, QStringLiteral("lblAbout")),
      picStatus(*this, QStringLiteral("picStatus"))
{
    setCaption(QStringLiteral("Převod dat"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(6015, 5085);
    lblAbout.Move(150, 180, 5715, 285);
    lblAbout.setUseMnemonic(false);
    lblAbout.setBackStyle(0);
    lblAbout.setFontBold(true);
    picStatus.Move(150, 4680, 5715, 270);
}

void frmPrevod::About(const QString &text) { lblAbout.setCaption(text); }

void frmPrevod::Update(float pValue, float pMax)
{
    modMain::DrawProgressPercent(picStatus, pValue / pMax, false);
}

// ---- SaveBox --------------------------------------------------------------------------------

SaveBox::SaveBox()
    : Form(QStringLiteral("SaveBox")), lbl(*this, QStringLiteral("lbl")), cmd(*this, QStringLiteral("cmd")),
      tmr(*this, QStringLiteral("tmr"))
{
    setFixedBorder(true);
    setMdiChild(false);
    setBackColor(kLightGrey);
    setClientSize(3525, 1470);
    // A click meant for the window under the notice closes it and still counts there.
    platform::forms::setGoesAtClickElsewhere(*this, true);
    lbl.Move(120, 300, 3165, 255);
    lbl.setForeColor(kDarkBlue);
    lbl.setFontBold(true);
    lbl.setAlignment(vbCenter);
    lbl.setBackStyle(0);
    lbl.setCaption(QStringLiteral("Změny byly uloženy"));
    cmd.Move(1185, 773, 1245, 345);
    cmd.setCaption(QStringLiteral("OK"));
    // Enter closes the notice and goes nowhere else.
    cmd.setDefault(true);
    FORMS_ON(cmd, Click);
    tmr.setEnabled(false);
    tmr.setInterval(1000);
    FORMS_ON(tmr, Timer);
}

void SaveBox::Form_Load()
{
    modMain::TranslateForm(*this, 0);
    tmr.setEnabled(true);
}

// The notice holds the focus while it stands, so that the keys meant for it do not
// reach the button that saved.
void SaveBox::Form_Activate() { cmd.SetFocus(); }

void SaveBox::ShowNotice(const QString &text)
{
    QPointer<SaveBox> box = new SaveBox;
    if (!text.isEmpty()) {
        box->Load();
        box->lbl.setCaption(text);
    }
    box->Show(platform::forms::vbModal);
    if (box && !box->isUnloaded())
        box->Unload();
}

void SaveBox::cmd_Click() { Unload(); }

void SaveBox::tmr_Timer()
{
    tmr.setEnabled(false);
    Unload();
}

// ---- frmSuma -----------------------------------------------------------------------------------

frmSuma::frmSuma() : Form(QStringLiteral("frmSuma")), lbl(*this, QStringLiteral("lbl")), txt(*this, QStringLiteral("txt"))
{
    setCaption(QStringLiteral("Suma"));
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(3510, 1110);
    lbl.Move(240, 210, 2985, 225);
    txt.Move(240, 450, 2985, 315);
    txt.setAlignment(vbRightJustify);
    txt.setLocked(true);
    txt.setFontBold(true);
    txt.setText(QStringLiteral("0"));
}

void frmSuma::Form_Load() { modMain::TranslateForm(*this, 0); }

void frmSuma::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape)
        Unload();
}
