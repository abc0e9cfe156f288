#include "frmVypocetDph.h"

#include "rules/invoiceCalc.h"

#include "rules/modVat.h"
#include "common/dialogplacement.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <cmath>

using namespace platform::forms;

frmVypocetDph::frmVypocetDph()
    : Form(QStringLiteral("frmVypocetDph")), Label1(*this, QStringLiteral("Label1")), Label2(*this, QStringLiteral("Label2")),
      Label3(*this, QStringLiteral("Label3")), Label4(*this, QStringLiteral("Label4")), txtZD(*this, QStringLiteral("txtZD")),
      txtD(*this, QStringLiteral("txtD")), txtSD(*this, QStringLiteral("txtSD")), cmb(*this, QStringLiteral("cmb")),
      cmdNull(*this, QStringLiteral("cmdNull")), cmdOK(*this, QStringLiteral("cmdOK")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setToolWindow(true);
    setKeyPreview(true);
    setClientSize(3300, 2370);
    setBackColor(RGB(95, 159, 203));
    setCaption(QStringLiteral("Výpočet daně"));
    const struct { Label *l; const char *text; TextBox *box; double top; } rows[] = {
        {&Label1, "Základ daně", &txtZD, 210}, {&Label2, "Daň", &txtD, 600}, {&Label3, "Částkla s daní", &txtSD, 990}};
    for (const auto &r : rows) {
        r.l->setCaption(QString::fromUtf8(r.text));
        r.l->Move(180, r.top, 1600, 315);
        r.box->Move(1830, r.top, 1275, 315);
        r.box->setAlignment(vbRightJustify);
        r.box->setFontBold(true);
        r.box->setText(QStringLiteral("0,00"));
    }
    Label4.setCaption(QStringLiteral("Procento daně"));
    Label4.Move(180, 1380, 1600, 315);
    cmb.Move(2370, 1380, 735, 315);
    cmb.setFontBold(true);
    const struct { CommandButton *b; const char *text; double left; } buttons[] = {
        {&cmdNull, "Vynulovat", 180}, {&cmdOK, "Uložit", 1200}, {&cmdEnd, "Konec", 2220}};
    for (const auto &b : buttons) {
        b.b->setCaption(QString::fromUtf8(b.text));
        b.b->Move(b.left, 1860, 915, 345);
    }
    const std::pair<TextBox *, const char *> boxes[] = {{&txtZD, "zd"}, {&txtD, "d"}, {&txtSD, "sd"}};
    for (const auto &[box, source] : boxes) {
        TextBox *b = box;
        const QString s = QString::fromLatin1(source);
        b->GotFocus = [this, b] { entered(*b); };
        b->LostFocus = [this, b, s] { left(*b, s); };
    }
    FORMS_ON(cmb, Click);
    FORMS_ON(cmdNull, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
}

void frmVypocetDph::Zobraz(double &pZD, double &pD, double &pSD, qint16 &pRok, qint32 &pLeft, qint32 &pTop,
                           bool FromLeftToRight)
{
    Load();
    Selected = false;
    const std::pair<double, TextBox *> starts[] = {{pZD, &txtZD}, {pD, &txtD}, {pSD, &txtSD}};
    for (const auto &[v, box] : starts)
        if (v > 0)
            box->setText(modMain::FormatNumber(v, QStringLiteral("#0.00")));
    if (pRok < 1950)
        pRok = qint16(platform::appClock().now().date().year());
    cmb.Clear();
    for (const QString &rate : modMain::VatRateTextsInForce(*modMain::gDatabase, pRok))
        cmb.AddItem(rate);
    const double x = double(pLeft) * kTwipsPerPixel;
    top_ = double(pTop) * kTwipsPerPixel + 100;
    left_ = FromLeftToRight ? x - Width() : x;
    const double mainLeft = mainWindowLeftTwips();
    if (left_ < mainLeft)
        left_ = mainLeft + 100;
    Show(vbModal);
}

void frmVypocetDph::Form_Activate()
{
    setLeft(left_);
    setTop(top_);
}

void frmVypocetDph::entered(TextBox &box)
{
    oldText_ = box.Text();
    box.setSelStart(0);
    box.setSelLength(20);
}

void frmVypocetDph::left(TextBox &box, const QString &source)
{
    box.setText(invoiceCalc::NormalisedAmount(box.Text()));
    if (box.Text() != oldText_)
        RecalcAmounts(source);
}

void frmVypocetDph::RecalcAmounts(const QString &source)
{
    invoiceCalc::VatAmounts a{txtZD.Text(), txtD.Text(), txtSD.Text()};
    using invoiceCalc::VatSource;
    const VatSource s = source == QLatin1String("zd")  ? VatSource::Base
                        : source == QLatin1String("d") ? VatSource::Vat
                        : source == QLatin1String("sd") ? VatSource::Total
                                                        : VatSource::Rate;
    invoiceCalc::RecalcAmounts(a, cmb.Text(), s);
    txtZD.setText(a.base);
    txtD.setText(a.vat);
    txtSD.setText(a.total);
}

void frmVypocetDph::cmb_Click() { RecalcAmounts(QStringLiteral("p")); }

void frmVypocetDph::cmdNull_Click()
{
    for (TextBox *b : {&txtZD, &txtD, &txtSD})
        b->setText(QStringLiteral("0,00"));
    cmb.setText(QString());
}

void frmVypocetDph::cmdOK_Click()
{
    Selected = true;
    Hide();
}

void frmVypocetDph::cmdEnd_Click()
{
    Selected = false;
    Hide();
}

// Enter and Down move on as Tab does, Up back; the key that moves is used up.
void frmVypocetDph::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    Control *c = ActiveControl();
    if (c != &txtZD && c != &txtD && c != &txtSD && c != &cmb)
        return;
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        SendKey(vbKeyTab);
        KeyCode = 0;
    } else if (KeyCode == vbKeyUp) {
        SendKey(vbKeyTab, vbShiftMask);
        KeyCode = 0;
    }
}
