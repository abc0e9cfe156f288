#include "frmInputBox.h"

#include "frmKalendar.h"
#include "modMain.h"
#include "modRegistry.h"
#include "modSelectFolder.h"

#include "platform/core/services.h"

using namespace platform::forms;

namespace {

void normaliseDate(TextBox &box) { box.setText(modMain::NormalizeDateInput(box.Text())); }

// An empty box stays empty: the check on OK asks for it.
void withTrailingSlash(TextBox &box)
{
    QString t = box.Text();
    if (t.isEmpty())
        return;
    modMain::EnsureTrailingBackslash(t);
    if (t != box.Text())
        box.setText(t);
}

} // namespace

frmInputBox::frmInputBox()
    : Form(QStringLiteral("frmInputBox")), fraTermin(*this, QStringLiteral("fraTermin")),
      lblOd(fraTermin, QStringLiteral("lblOd")), txtOd(fraTermin, QStringLiteral("txtOd")),
      picOd(fraTermin, QStringLiteral("picOd")), lblDo(fraTermin, QStringLiteral("lblDo")),
      txtDo(fraTermin, QStringLiteral("txtDo")), picDo(fraTermin, QStringLiteral("picDo")),
      fraSoubor(*this, QStringLiteral("fraSoubor")), lblSouborNazev(fraSoubor, QStringLiteral("lblSouborNazev")),
      txtSouborNazev(fraSoubor, QStringLiteral("txtSouborNazev")),
      lblSouborUmisteni(fraSoubor, QStringLiteral("lblSouborUmisteni")),
      txtSouborUmisteni(fraSoubor, QStringLiteral("txtSouborUmisteni")), picSoubor(fraSoubor, QStringLiteral("picSoubor")),
      txtText(*this, QStringLiteral("txtText"), -1, true), cmdOK(*this, QStringLiteral("cmdOK")),
      cmdKonec(*this, QStringLiteral("cmdKonec"))
{
    setFixedBorder(true);
    setMdiChild(false);

    fraTermin.setCaption(QStringLiteral("Období"));
    fraTermin.Move(120, 60, 3255, 1095);
    lblOd.setCaption(QStringLiteral("Od:"));
    lblOd.Move(150, 330, 495, 255);
    txtOd.Move(690, 285, 1935, 315);
    picOd.Move(2700, 300, 285, 285);
    lblDo.setCaption(QStringLiteral("Do:"));
    lblDo.Move(150, 705, 495, 255);
    txtDo.Move(690, 660, 1935, 315);
    picDo.Move(2700, 675, 285, 285);
    for (PictureBox *p : {&picOd, &picDo})
        p->setPicture(frmKalendar::Picture());

    fraSoubor.setCaption(QStringLiteral("Zvolte název a umístění souboru"));
    fraSoubor.Move(120, 1200, 6330, 1095);
    lblSouborNazev.setCaption(QStringLiteral("Název souboru"));
    lblSouborNazev.Move(150, 330, 1335, 255);
    txtSouborNazev.Move(1530, 285, 4335, 315);
    lblSouborUmisteni.setCaption(QStringLiteral("Umistění"));
    lblSouborUmisteni.Move(150, 705, 1335, 255);
    txtSouborUmisteni.Move(1530, 660, 4335, 315);
    picSoubor.Move(5925, 675, 285, 285);

    txtText.Move(90, 90, 7700, 7000);
    txtText.setScrollBars(2);

    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdKonec.setCaption(QStringLiteral("&Konec"));
    cmdOK.Move(1080, 1305, 1155, 345);
    cmdKonec.Move(2280, 1305, 1155, 345);

    fraTermin.setVisible(false);
    fraSoubor.setVisible(false);
    txtText.setVisible(false);

    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(txtOd, LostFocus);
    FORMS_ON(txtDo, LostFocus);
    FORMS_ON(picOd, Click);
    FORMS_ON(picDo, Click);
    FORMS_ON(picSoubor, Click);
    FORMS_ON(txtSouborUmisteni, Validate);
    // Each box moves the focus on its own keys (a key the box does not take would
    // reach the frame and the window again).
    for (TextBox *b : {&txtOd, &txtDo, &txtSouborNazev, &txtSouborUmisteni, &txtText})
        b->KeyDown = [this](int &KeyCode, int Shift) { box_KeyDown(KeyCode, Shift); };
}

void frmInputBox::Form_Load() { modMain::TranslateForm(*this, 1); }

void frmInputBox::Nacti(int funkce, const platform::Variant &param)
{
    funkce_ = funkce;
    double width = 3615, height = 2295;
    switch (funkce) {
    case 1:
    case 2:
        setCaption(modMain::TranslateText(funkce == 1 ? QStringLiteral("Tisk knihy jízd za období")
                                                      : QStringLiteral("Celkový přehled za období")));
        fraTermin.setVisible(true);
        break;
    case 3: {
        setCaption(modMain::TranslateText(QStringLiteral("Umístění souboru")));
        fraSoubor.setTop(150);
        fraSoubor.setVisible(true);
        width = 6690;
        txtSouborNazev.setText(modMain::TranslateText(QStringLiteral("Prikaz")) +
                               platform::appClock().today().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".abo"));
        platform::Variant folder;
        if (modRegistry::GetRegistryValue(QStringLiteral("ExportAboPath"), folder))
            txtSouborUmisteni.setText(folder.toString());
        else
            txtSouborUmisteni.setText(modMain::gProgramFolder);
        break;
    }
    case 4:
        setCaption(modMain::TranslateText(QStringLiteral("Zpracování bankovního výpisu")));
        txtText.setVisible(true);
        width = height = 8000;
        txtText.setText(param.isEmpty() || param.isNull() ? QString() : param.toString());
        txtText.setTag(QStringLiteral("Lock"));
        txtText.setLocked(true);
        break;
    default:
        break;
    }
    Move(Left(), Top(), width, height);
    const double buttonsTop = ScaleHeight() - 345 - 120;
    cmdOK.setTop(buttonsTop);
    cmdKonec.setTop(buttonsTop);
    cmdKonec.setLeft(ScaleWidth() - 120 - cmdKonec.Width());
    cmdOK.setLeft(cmdKonec.Left() - 45 - cmdOK.Width());
    Show(vbModal);
}

void frmInputBox::Form_Resize()
{
    if (funkce_ == 4 && Width() > 300 && Height() > 570)
        txtText.Move(90, 90, Width() - 300, Height() - 570);
}

void frmInputBox::box_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    Control *c = ActiveControl();
    const bool next = KeyCode == vbKeyReturn || KeyCode == vbKeyDown;
    if (auto *box = dynamic_cast<TextBox *>(c)) {
        if (next || KeyCode == vbKeyUp) {
            // Locked for this key, so that Enter or an arrow does not change the text.
            box->setLocked(true);
            modMain::SendKeyPress(vbKeyTab, next ? 0 : 256);
        } else {
            box->setLocked(box->Tag() == QLatin1String("Lock"));
        }
    }
}

void frmInputBox::txtOd_LostFocus() { normaliseDate(txtOd); }
void frmInputBox::txtDo_LostFocus() { normaliseDate(txtDo); }
void frmInputBox::picOd_Click() { frmKalendar::Run(txtOd); }
void frmInputBox::picDo_Click() { frmKalendar::Run(txtDo); }

void frmInputBox::picSoubor_Click()
{
    const QString folder = modSelectFolder::BrowseForFolder(0, modMain::TranslateText(QStringLiteral("Nastavení cesty")));
    if (folder.isEmpty())
        return;
    txtSouborUmisteni.setText(folder);
    withTrailingSlash(txtSouborUmisteni);
}

void frmInputBox::txtSouborUmisteni_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    withTrailingSlash(txtSouborUmisteni);
}

void frmInputBox::cmdOK_Click()
{
    if (fraTermin.Visible() && txtOd.Text().isEmpty() && txtDo.Text().isEmpty()) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Datum OD nebo DO musí být uveden")),
                                    platform::vbInformation, Caption());
        return;
    }
    if (fraSoubor.Visible()) {
        withTrailingSlash(txtSouborUmisteni);
        if (txtSouborNazev.Text().isEmpty() || txtSouborUmisteni.Text().isEmpty()) {
            platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Název souboru a umístění musí být vyplněno")),
                                        platform::vbInformation, Caption());
            return;
        }
        modRegistry::SetRegistryValue(QStringLiteral("ExportAboPath"), platform::Variant(txtSouborUmisteni.Text()));
    }
    Hide();
}

void frmInputBox::cmdKonec_Click()
{
    for (TextBox *b : {&txtOd, &txtDo, &txtSouborNazev, &txtSouborUmisteni})
        b->setText(QString());
    Hide();
}
