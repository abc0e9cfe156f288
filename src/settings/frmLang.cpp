#include "settings/frmLang.h"

#include "common/modMain.h"

#include <QPainter>

using namespace platform::forms;

namespace {

const char *const kNames[4] = {"Česky", "English", "Deutch", "Slovensky"};

// Simple flags drawn here, so the program carries no picture files for them.
QPixmap flag(int language)
{
    QPixmap p(21, 14);
    QPainter g(&p);
    switch (language) {
    case 1:
        g.fillRect(0, 0, 21, 7, Qt::white);
        g.fillRect(0, 7, 21, 7, QColor(215, 20, 26));
        g.setBrush(QColor(17, 69, 126));
        g.setPen(Qt::NoPen);
        g.drawPolygon(QPolygon({QPoint(0, 0), QPoint(10, 7), QPoint(0, 14)}));
        break;
    case 2:
        g.fillRect(0, 0, 21, 14, QColor(1, 33, 105));
        g.fillRect(8, 0, 5, 14, Qt::white);
        g.fillRect(0, 5, 21, 4, Qt::white);
        g.fillRect(9, 0, 3, 14, QColor(200, 16, 46));
        g.fillRect(0, 6, 21, 2, QColor(200, 16, 46));
        break;
    case 3:
        g.fillRect(0, 0, 21, 5, Qt::black);
        g.fillRect(0, 5, 21, 5, QColor(221, 0, 0));
        g.fillRect(0, 10, 21, 4, QColor(255, 206, 0));
        break;
    default:
        g.fillRect(0, 0, 21, 5, Qt::white);
        g.fillRect(0, 5, 21, 5, QColor(11, 78, 162));
        g.fillRect(0, 10, 21, 4, QColor(238, 28, 37));
        break;
    }
    return p;
}

} // namespace

QPixmap frmLang::LanguagePicture(const QString &language)
{
    const int n = language.toInt();
    return flag(n >= 1 && n <= 4 ? n : 1);
}

frmLang::frmLang() : Form(QStringLiteral("frmLang")), flg(*this, QStringLiteral("flg")), iml(*this, QStringLiteral("iml"))
{
    setBorderless(true);
    setFixedBorder(true);
    setMdiChild(false);
    setBackColor(Qt::white);
    flg.setBorderStyle(flexBorderNone);
    flg.setScrollBars(flexScrollBarNone);
    for (int i = 1; i <= 4; ++i)
        iml.Add(flag(i));
    flg.Click = [this] { choose(flg.Row()); };
    flg.MouseMove = [this](int, int, double, double y) { flg_MouseMove(y); };
    flg.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flg.LostFocus = [this] { Unload(); };
}

void frmLang::ShowOver(double mainLeft, double mainTop, double mainWidth, double mainHeight)
{
    auto *f = new frmLang();
    f->Load();
    f->Move(mainLeft + mainWidth - 3650, mainTop + mainHeight - 1750);
    f->Show();
}

void frmLang::Form_Load()
{
    flg.Clear();
    flg.setFixedRows(0);
    flg.setFixedCols(0);
    flg.setCols(3);
    flg.setRows(4);
    flg.setRowHeightMin(400);
    flg.setColAlignment(0, flexAlignCenterCenter);
    flg.setColWidth(0, 400);
    flg.setColWidth(1, 550);
    flg.setColWidth(2, 2000);
    flg.Move(0, 0, 3000, 4 * 400);
    for (int r = 0; r < 4; ++r) {
        flg.setTextMatrix(r, 2, QString::fromUtf8(kNames[r]));
        flg.setRow(r);
        flg.setCol(1);
        flg.setCellPicture(iml.Picture(r + 1));
        flg.setCellPictureAlignment(flexPicAlignLeftCenter);
    }
    const int current = modMain::gDocLanguage.toInt() - 1;
    if (current >= 0 && current < 4)
        flg.setTextMatrix(current, 0, QStringLiteral("X"));
    // As high as its rows are drawn, so all four stand whole in it.
    double rowsHeight = 0;
    for (int r = 0; r < 4; ++r) {
        flg.setRow(r);
        rowsHeight += flg.CellHeight();
    }
    flg.setHeight(rowsHeight);
    flg.setTopRow(0);
    flg.setRow(0);
    flg.setCol(0);
    flg.setColSel(2);
    setClientSize(flg.Width(), flg.Height());
    modMain::TranslateForm(*this, 0);
}

void frmLang::flg_MouseMove(double y)
{
    const int row = std::min(3, std::max(0, int(y / 400)));
    if (row == flg.Row())
        return;
    flg.setRedraw(false);
    flg.setRow(row);
    flg.setCol(0);
    flg.setColSel(2);
    flg.setRedraw(true);
}

void frmLang::flg_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13)
        choose(flg.Row());
    else
        Unload();
}

void frmLang::choose(int row)
{
    if (row >= 0 && row < 4) {
        modMain::gDocLanguage = QString::number(row + 1);
        modMain::SaveSettingValue(QStringLiteral("LANG"), modMain::gDocLanguage);
    }
    Unload();
}

void frmLang::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    modMain::LoadPrintTranslations(QString());
}
