#include "printing/labels/labelSheet.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/forms.h"
#include "printing/frmTisk.h"
#include "printing/modBarcode.h"

#include <cmath>

using platform::Variant;

namespace labels {

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

struct BusyPointer {
    BusyPointer() { platform::forms::setMousePointer(platform::forms::vbHourglass); }
    ~BusyPointer() { platform::forms::setMousePointer(platform::forms::vbDefault); }
};

} // namespace

long LabelCountOf(const QString &answer)
{
    // Halves go to the even neighbour.
    return long(std::nearbyint(modMain::LeadingNumber(answer)));
}

LabelSheet::LabelSheet(frmTisk &window, int layoutNumber) : w(window), layout(layoutNumber) {}

LabelSheet::~LabelSheet() = default;

printing::OutputDevice &LabelSheet::dev()
{
    return *w.oDevice;
}

QString LabelSheet::SlotText(int n, bool barcodeSlot)
{
    const Variant kindValue = template_->Fields(QStringLiteral("Typ%1").arg(n)).Value();
    const Variant param = template_->Fields(QStringLiteral("Pol%1").arg(n)).Value();
    const QString kind = kindValue.isNull() ? QString() : kindValue.toString();
    if (kind == QLatin1String("T"))
        return param.isNull() ? QString() : param.toString();
    if (kind == QLatin1String("R") && !barcodeSlot) {
        const double first = param.isNull() ? 0 : modMain::LeadingNumber(param.toString());
        return QString::number(first + double(index), 'g', 15) + QLatin1Char('/') + QString::number(w.nLabelCount);
    }
    if (kind != QLatin1String("P"))
        return QString();
    // The designer's empty entry names no field.
    const int field = param.isNull() ? 0 : int(modMain::LeadingNumber(param.toString()));
    if (field == 0)
        return QString();
    if (field < 0 || field > records_->fieldCount())
        throw platform::VbError(9, QStringLiteral("Index mimo mez"));
    const Variant v = records_->Fields(field - 1).Value();
    if (v.isNull())
        return QString();
    if (v.isNumber())
        return modMain::DisplayNumberText(v.toDouble());
    return v.toString();
}

bool LabelSheet::BarcodeResult(quint8 result, const QString &code, const char *lengthMessage)
{
    bool *told = nullptr;
    QString message;
    switch (result) {
    case modBarcode::barcodeWrongLength:
        told = &lengthTold_;
        message = tx(lengthMessage);
        break;
    case modBarcode::barcodeWrongCharacter:
        told = &characterTold_;
        message = tx(") obsahuje nepovolený znak.");
        break;
    case modBarcode::barcodeWrongCheckDigit:
        told = &checkDigitTold_;
        message = tx(") má chybnou kontrolní číslici.");
        break;
    default: return true;
    }
    if (*told)
        return true;
    const int answer = platform::messages().msgBox(tx("Zadaný kód (") + code + message,
                                                   platform::vbOKCancel | platform::vbInformation, w.Caption());
    if (answer != platform::vbOK)
        return false;
    *told = true;
    return true;
}

void LabelSheet::Outline()
{
    dev().Line(x0, y0, x0 + g.Width, y0 + g.Height, true, false);
}

bool LabelSheet::askCount()
{
    const QString fits = QString::number(SheetColumns(g) * SheetRows(g));
    for (;;) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        w.nLabelCount = qint32(LabelCountOf(platform::input().inputBox(tx("Zadejte celkový počet štítků"), tx("Tisk štítků"), fits)));
        if (w.nLabelCount >= 1)
            return true;
        if (platform::messages().msgBox(tx("Počet štítků nebyl zadán správně. Chcete zadání opakovat?"),
                                        platform::vbYesNo | platform::vbQuestion, tx("Tisk čárového kódu")) != platform::vbYes)
            return false;
    }
}

bool LabelSheet::Run(const std::function<bool(LabelSheet &)> &content)
{
    BusyPointer busy;
    template_ = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From S_Stitky where pozice=%1").arg(layout),
                                                  platform::db::dbOpenSnapshot);
    if (template_->EOF()) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::messages().msgBox(tx("Nebyla provedena definice štítků.") + QStringLiteral("\r\n") +
                                        tx("Nadefinujte štítky v nastavení programu a tisk opakujte."),
                                    platform::vbInformation, tx("Tisk čárového kódu na štítky"));
        return false;
    }
    g = SheetGeometryOf(*template_);
    Cary = template_->Fields(QStringLiteral("Cary")).Value().toBool();

    const bool onPrinter = w.nDeviceKind == printing::deviceKindPrinter;
    w.BeginDocument(false);
    dev().font().Name = QStringLiteral("Arial CE");
    dev().font().Bold = false;
    dev().font().Size = 9;

    const QString key = w.cParam1.isNull() ? QString() : w.cParam1.toString();
    records_ = modMain::gDatabase->OpenRecordset(
        key.isEmpty() ? w.cParam2.toString() : QStringLiteral("Select * from m_cenik Where ident=") + modMain::ToSqlLiteral(key),
        platform::db::dbOpenSnapshot);
    if (records_->EOF())
        return true;
    records_->MoveLast();
    const long records = records_->RecordCount();
    if (!onPrinter) {
        w.nLabelCount = qint32(records);
        if (records == 1 && !askCount())
            return false;
    }
    if (w.nLabelCount < 1)
        return false;
    records_->MoveFirst();

    LabelWalk walk(g, w.nStartColumn, w.nStartRow, w.nLabelCount, records);
    bool cancelled = false;
    for (;;) {
        const LabelPlace &p = walk.current();
        x0 = p.x0;
        y0 = p.y0;
        index = p.index;
        if (!content(*this)) {
            cancelled = true;
            break;
        }
        const int record = p.record;
        bool newPage = false;
        if (!walk.next(newPage))
            break;
        if (walk.current().record != record)
            records_->MoveNext();
        if (newPage)
            w.NextPage();
    }
    if (!onPrinter)
        w.nPage = 0;
    // A printer run that ended early is discarded by the caller, never sent in part.
    return !(onPrinter && cancelled);
}

// ---- layouts -------------------------------------------------------------------------

namespace {

using Drawer = quint8 (*)(printing::OutputDevice &, float &, float &, float &, float &, int, int, float, float,
                         const QString &);

// A code of one slot: drawn when it holds any text, its refusal told by the rule.
bool barcode(LabelSheet &s, Drawer draw, const char *lengthMessage, double textSize, int slot, float x, float right,
             float y, float bottom, int align, float barHeight, float module)
{
    const QString code = s.SlotText(slot, true);
    if (code.trimmed().isEmpty())
        return true;
    s.dev().font().Size = textSize;
    const quint8 r = draw(s.dev(), x, right, y, bottom, align, modBarcode::barcodeHorizontal, barHeight, module, code);
    return s.BarcodeResult(r, code, lengthMessage);
}

bool ean13(LabelSheet &s, int slot, float x, float right, float y, float bottom, int align, float barHeight,
           float module)
{
    return barcode(s, modBarcode::DrawEan13, ") nemá délku 13 znaků.", 7, slot, x, right, y, bottom, align, barHeight,
                   module);
}

bool upcA(LabelSheet &s, int slot, float x, float right, float y, float bottom, float barHeight, float module)
{
    return barcode(s, modBarcode::DrawUpcA, ") nemá délku 12 znaků.", 7, slot, x, right, y, bottom,
                   modBarcode::barcodeAlignStart, barHeight, module);
}

// Reads downwards with its letters' tops towards x, shortened with ".." to the length.
void turnedText(LabelSheet &s, int slot, float x, float y, double length)
{
    const QString text = s.SlotText(slot);
    if (text.trimmed().isEmpty())
        return;
    s.dev().font().Size = 6;
    const QString fitted = s.w.FitTextToWidth(text, length);
    if (!fitted.isEmpty())
        modBarcode::DrawAngledText(s.dev(), fitted, x, y, -900, 6);
}

void textLine(LabelSheet &s, int slot, double size, float x, float y, float maxWidth, int align = 0)
{
    const QString text = s.SlotText(slot);
    if (text.trimmed().isEmpty())
        return;
    s.dev().font().Size = size;
    s.w.PrintText(text, x, -1, y, false, maxWidth, false, 0, align);
}

} // namespace

bool RenderLabelsLayout0(frmTisk &w)
{
    LabelSheet sheet(w, 0);
    float module = 0.3f, barHeight = 7;
    bool sizesRead = false;
    return sheet.Run([&](LabelSheet &s) {
        if (!sizesRead) {
            const Variant bw = s.templateRow().Fields(QStringLiteral("Bar1W")).Value();
            const Variant bh = s.templateRow().Fields(QStringLiteral("Bar1H")).Value();
            if (!bw.isNull() && bw.toDouble() > 0)
                module = float(bw.toDouble());
            if (!bh.isNull() && bh.toDouble() > 0)
                barHeight = float(bh.toDouble());
            sizesRead = true;
        }
        const float W = s.g.Width, H = s.g.Height;
        if (s.Cary)
            s.w.DrawLine(s.x0, s.y0, s.x0 + W, s.y0 + H, 0, true, false, 0);
        s.dev().font().Size = 9;
        textLine(s, 1, 9, s.x0 + W / 2, s.y0 + 2, W - 2, 2);
        textLine(s, 2, 9, s.x0 + W / 2, s.y0 + 5.5f, W - 2, 2);
        return ean13(s, 3, s.x0, s.x0 + W, s.y0 + 10, s.y0 + 10 + H, modBarcode::barcodeAlignCentre, barHeight, module);
    });
}

bool RenderLabelsLayout1(frmTisk &w)
{
    LabelSheet sheet(w, 1);
    return sheet.Run([](LabelSheet &s) {
        const float W = s.g.Width, H = s.g.Height, x = s.x0 + 30;
        if (s.Cary)
            s.Outline();
        textLine(s, 1, 10, x, s.y0 + 1, W - 31);
        textLine(s, 2, 8, x, s.y0 + 5.5f, W - 31);
        textLine(s, 3, 8, x, s.y0 + 10, W - 31);
        if (!ean13(s, 4, s.x0 + 3, s.x0 + 3 + W, s.y0 + 2, s.y0 + 2 + H, modBarcode::barcodeAlignStart, 9, 0.23f))
            return false;
        textLine(s, 5, 8, x, s.y0 + 20, W - 31);
        textLine(s, 6, 5, x, s.y0 + 24, W - 31);
        return upcA(s, 7, s.x0 + 3, s.x0 + 3 + W, s.y0 + 15, s.y0 + 15 + H, 9, 0.23f);
    });
}

bool RenderLabelsLayout2(frmTisk &w)
{
    LabelSheet sheet(w, 2);
    return sheet.Run([](LabelSheet &s) {
        const float W = s.g.Width, H = s.g.Height, x = s.x0 + 30;
        if (s.Cary)
            s.Outline();
        textLine(s, 1, 8, x, s.y0 + 3, W - 34);
        textLine(s, 2, 8, x, s.y0 + 7, W - 34);
        turnedText(s, 3, s.x0 + W - 1, s.y0 + 4, H - 5);
        textLine(s, 4, 8, x, s.y0 + 11, W - 34);
        if (!ean13(s, 5, s.x0 + 4, s.x0 + 4 + W, s.y0 + 2, s.y0 + 2 + H, modBarcode::barcodeAlignStart, 9, 0.23f))
            return false;
        textLine(s, 6, 8, x, s.y0 + 17, W - 34);
        textLine(s, 7, 8, x, s.y0 + 21, W - 34);
        return upcA(s, 8, s.x0 + 4, s.x0 + 4 + W, s.y0 + 15, s.y0 + 15 + H, 9, 0.23f);
    });
}

bool RenderLabelsLayout3(frmTisk &w)
{
    LabelSheet sheet(w, 3);
    return sheet.Run([](LabelSheet &s) {
        const float W = s.g.Width, H = s.g.Height;
        if (s.Cary)
            s.Outline();
        textLine(s, 1, 8, s.x0 + W / 2, s.y0 + 2.5f, W - 2, 2);
        turnedText(s, 2, s.x0 + W, s.y0 + 2.5f, H - 5);
        // The bars take the label's height less the lines above and the text below.
        return barcode(s, modBarcode::DrawCode128, ") je delší než 82 znaků.", 10, 3, s.x0, s.x0 + W, s.y0 + 6,
                       s.y0 + 6 + H, modBarcode::barcodeAlignCentre, H - 12, 0.37f);
    });
}

bool RenderLabelsLayout4(frmTisk &w)
{
    LabelSheet sheet(w, 4);
    return sheet.Run([](LabelSheet &s) {
        const float W = s.g.Width, H = s.g.Height;
        if (s.Cary)
            s.Outline();
        textLine(s, 1, 8, s.x0 + 30, s.y0 + 3, W - 31);
        textLine(s, 2, 10, s.x0 + 30, s.y0 + 8, W - 31);
        return ean13(s, 3, s.x0 + 3, s.x0 + 3 + W, s.y0 + 3, s.y0 + 3 + H, modBarcode::barcodeAlignStart, 13, 0.23f);
    });
}

void InstallLabelRenderers()
{
    frmTisk::setRenderer(PrintRenderer::Labels0, RenderLabelsLayout0);
    frmTisk::setRenderer(PrintRenderer::Labels1, RenderLabelsLayout1);
    frmTisk::setRenderer(PrintRenderer::Labels2, RenderLabelsLayout2);
    frmTisk::setRenderer(PrintRenderer::Labels3, RenderLabelsLayout3);
    frmTisk::setRenderer(PrintRenderer::Labels4, RenderLabelsLayout4);
}

} // namespace labels
