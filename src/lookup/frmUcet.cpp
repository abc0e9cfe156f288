#include "frmUcet.h"

#include "common/dialogplacement.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

using namespace platform::forms;
using platform::Variant;

namespace {

struct ColumnSpec {
    const char *caption;
    const char *field;
    int width;
};
// Widths of the columns that show; IČ, company and registration depend on the list.
const ColumnSpec kColumns[frmUcet::kCols] = {
    {"IČ", "ico", 1200},        {"Firma", "nazev", 2000},       {"Popis", "popis", 2000},
    {"Registr.", "registrace", 750}, {"Měna", "Mena", 600},      {"Předč.", "preducet", 750},
    {"Účet", "Ucet", 1200},     {"Kód banky", "kodb", 1000},    {"Název banky", "banka", 2500},
    {"IBAN", "iban", 0},        {"SWIFT", "bic", 0},
};

// A pointer coordinate in twips, within the 16 bits the list keeps it in.
qint16 toTwips(int pixels)
{
    const double t = std::round(double(kTwipsPerPixel) * pixels);
    return qint16(std::clamp(t, -32768.0, 32767.0));
}


QString cellText(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

} // namespace

frmUcet::frmUcet() : Form(QStringLiteral("frmUcet")), flg(*this, QStringLiteral("flg"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setToolWindow(true);
    setClientSize(7200, 2865);
    flg.setCols(kCols);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    flg.Move(0, 0, 7200, 2865);
    FORMS_ON(flg, KeyDown);
    FORMS_ON(flg, DblClick);
}

QString frmUcet::ListSql(bool Majitel, const QString &IC)
{
    if (Majitel)
        return QStringLiteral("Select '' as ico, '' as nazev, * from F_MajitelUcty where jazyk=") + modMain::gDocLanguage +
               QStringLiteral(" Order by popis");
    if (!IC.isEmpty())
        return QStringLiteral("Select f_organ.nazev, f_organucty.* from f_organucty, f_organ where f_organucty.ico=") +
               modMain::ToSqlLiteral(Variant(IC)) + QStringLiteral(" and f_organucty.ico=f_organ.ico order by radek");
    return QStringLiteral(
        "Select f_organ.nazev, f_organucty.* from f_organucty, f_organ where f_organucty.ico=f_organ.ico order by ico, radek");
}

void frmUcet::ZobrazUcty(QObject *Source, bool Majitel, int LPos, int TPos, bool FromLeftToRight, const QString &IC)
{
    source_ = Source;
    majitel_ = Majitel;
    lPos_ = toTwips(LPos);
    tPos_ = toTwips(TPos);
    fromLeftToRight_ = FromLeftToRight;
    ic_ = IC;
    Selected = false;
    Load();
    Show(vbModal);
}

void frmUcet::Form_Load()
{
    readList();
    modMain::TranslateForm(*this);
}

void frmUcet::readList()
{
    flg.setRows(1);
    auto rs = modMain::gDatabase->OpenRecordset(ListSql(majitel_, ic_), platform::db::dbOpenSnapshot);
    const QString yes = modMain::TranslateText(QStringLiteral("Ano"));
    const QString no = modMain::TranslateText(QStringLiteral("Ne"));
    for (; !rs->EOF(); rs->MoveNext()) {
        const int row = flg.Rows();
        flg.setRows(row + 1);
        const Variant registrace = rs->Fields(QStringLiteral("registrace")).Value();
        for (int c = 0; c < kCols; ++c) {
            QString text;
            if (c == ColRegistr)
                text = !registrace.isNull() && !registrace.isEmpty() && registrace.toBool() ? yes : no;
            else
                text = cellText(rs->Fields(QString::fromLatin1(kColumns[c].field)).Value());
            flg.setTextMatrix(row, c, text);
        }
        // Unregistered accounts of a VAT payer stand out; an unknown registration does not.
        if (modMain::gVatPayer && !registrace.isNull() && !registrace.isEmpty() && !registrace.toBool()) {
            flg.setRow(row);
            for (int c = 0; c < kCols; ++c) {
                flg.setCol(c);
                flg.setCellForeColor(RGB(255, 0, 0));
            }
            flg.setCol(0);
        }
    }
    if (flg.Rows() > 1)
        flg.setRow(1);
    else
        flg.setRow(0);

    const bool allPartners = !majitel_ && ic_.isEmpty();
    for (int c = 0; c < kCols; ++c) {
        flg.setTextMatrix(0, c, QString::fromUtf8(kColumns[c].caption));
        int width = kColumns[c].width;
        if ((c == ColIco || c == ColFirma) && !allPartners)
            width = 0;
        if (c == ColRegistr && !modMain::gVatPayer)
            width = 0;
        flg.setColWidth(c, width);
        if (c <= ColBanka)
            flg.setColAlignment(c, flexAlignLeftCenter);
    }
}

void frmUcet::Form_Activate()
{
    double left = lPos_;
    if (fromLeftToRight_)
        left -= Width();
    const double mainLeft = mainWindowLeftTwips();
    if (left < mainLeft)
        left = mainLeft + 100;
    setLeft(left);
    setTop(tPos_);
    keepOnPointerScreen();
}

void frmUcet::keepOnPointerScreen()
{
    // The list opens wholly on the screen under the pointer, never partly off it.
    const QPoint pointer(int(lPos_ / kTwipsPerPixel), int(tPos_ / kTwipsPerPixel));
    QScreen *screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const double right = (area.x() + area.width()) * kTwipsPerPixel, bottom = (area.y() + area.height()) * kTwipsPerPixel;
    double left = Left(), top = Top();
    left = std::max(std::min(left, right - Width()), double(area.x() * kTwipsPerPixel));
    top = std::max(std::min(top, bottom - Height()), double(area.y() * kTwipsPerPixel));
    setLeft(left);
    setTop(top);
}

void frmUcet::Form_Resize() { flg.Move(0, 0, ScaleWidth(), ScaleHeight()); }

void frmUcet::flg_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyReturn) {
        Selected = true;
        Hide();
    } else if (KeyCode == vbKeyEscape) {
        Selected = false;
        Hide();
    }
}

void frmUcet::flg_DblClick()
{
    Selected = true;
    Hide();
}
