#include "frmNastavTisk.h"

#include "frmTisk.h"

#include "common/modMain.h"

#include <QPainter>
#include <QPixmap>

using namespace platform::forms;

namespace {

// The pictures "port" and "land": a sheet upright or on its side.
QPixmap sheetPicture(bool landscape)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QRect sheet = landscape ? QRect(4, 12, 40, 28) : QRect(10, 4, 28, 40);
    p.drawRect(sheet);
    for (int i = 1; i < 5; ++i)
        p.drawLine(sheet.left() + 4, sheet.top() + i * sheet.height() / 6, sheet.right() - 4,
                   sheet.top() + i * sheet.height() / 6);
    return pm;
}

} // namespace

frmNastavTisk::frmNastavTisk(frmTisk &owner)
    : Form(QStringLiteral("frmNastavTisk")), lblPismo(*this, QStringLiteral("lblPismo")),
      cmbPismo(*this, QStringLiteral("cmbPismo")), Frame1(*this, QStringLiteral("Frame1")),
      opt0(Frame1, QStringLiteral("opt"), 0), opt1(Frame1, QStringLiteral("opt"), 1), pic(Frame1, QStringLiteral("pic")),
      lblNadpis(*this, QStringLiteral("lblNadpis")), txtNadpis(*this, QStringLiteral("txtNadpis")),
      cmdOK(*this, QStringLiteral("cmdOK")), owner_(owner)
{
    setCaption(QStringLiteral("Nastavení tisku"));
    setFixedBorder(true);
    setMdiChild(false);
    Move(0, 0, 4320, 3600);
    lblPismo.Move(120, 160, 1500, 255);
    lblPismo.setCaption(QStringLiteral("Velikost písma"));
    cmbPismo.Move(1800, 120, 900, 315);
    for (const char *s : {"5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36"})
        cmbPismo.AddItem(QString::fromLatin1(s));
    cmbPismo.setText(QStringLiteral("10"));
    Frame1.Move(120, 600, 3960, 1215);
    Frame1.setCaption(QStringLiteral("Orientace tisku"));
    opt0.Move(120, 300, 1500, 255);
    opt0.setCaption(QStringLiteral("Na výšku"));
    opt1.Move(120, 720, 1500, 255);
    opt1.setCaption(QStringLiteral("Na šířku"));
    pic.Move(2760, 240, 720, 720);
    lblNadpis.Move(120, 1980, 2000, 255);
    lblNadpis.setCaption(QStringLiteral("Nadpis sestavy"));
    txtNadpis.Move(120, 2250, 3960, 315);
    txtNadpis.setAlignment(2);
    cmdOK.Move(1560, 2700, 1200, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    opt0.Click = [this] { opt_Click(0); };
    opt1.Click = [this] { opt_Click(1); };
    FORMS_ON(cmdOK, Click);
}

void frmNastavTisk::Form_Load()
{
    cmbPismo.setText(QString::number(owner_.DefPismo));
    if (owner_.DefOrient == 1)
        opt0.setValue(true);
    else
        opt1.setValue(true);
    opt_Click(owner_.DefOrient == 1 ? 0 : 1);
    txtNadpis.setText(owner_.DefNadpis);
    modMain::TranslateForm(*this, 0);
}

void frmNastavTisk::opt_Click(int index)
{
    pic.setPicture(sheetPicture(index == 1));
}

void frmNastavTisk::cmdOK_Click()
{
    // A size that is no whole number from 1 to 255 keeps the size in force.
    bool ok = false;
    const int size = cmbPismo.Text().trimmed().toInt(&ok);
    if (ok && size >= 1 && size <= 255)
        owner_.DefPismo = quint8(size);
    owner_.DefOrient = opt0.Value() ? 1 : 2;
    owner_.listingSettingsChosen = true;
    owner_.DefNadpis = txtNadpis.Text();
    Unload();
}
