#include "printing/labels/labelSheet.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/forms.h"
#include "printing/frmTisk.h"
#include "printing/modBarcode.h"

#include <QImageReader>
#include <QRegularExpression>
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

QString LabelSheet::SlotColumn(int n)
{
    const Variant kind = template_->Fields(QStringLiteral("Typ%1").arg(n)).Value();
    const Variant param = template_->Fields(QStringLiteral("Pol%1").arg(n)).Value();
    if (kind.isNull() || kind.toString() != QLatin1String("P") || param.isNull())
        return QString();
    const int field = int(modMain::LeadingNumber(param.toString()));
    if (field < 1 || field > records_->fieldCount())
        return QString();
    return records_->Fields(field - 1).Name();
}

QString LabelSheet::AddressLineText(int n, const std::array<QString, 9> &fields)
{
    const Variant kindValue = template_->Fields(QStringLiteral("Typ%1").arg(n)).Value();
    const Variant param = template_->Fields(QStringLiteral("Pol%1").arg(n)).Value();
    const QString kind = kindValue.isNull() ? QString() : kindValue.toString();
    if (kind == QLatin1String("T"))
        return param.isNull() ? QString() : param.toString();
    if (kind != QLatin1String("P"))
        return QString();
    // Halves go to the even neighbour; the designer's empty entry names no field.
    const double field = param.isNull() ? 0 : std::nearbyint(modMain::LeadingNumber(param.toString()));
    if (field < 0 || field > 8)
        throw platform::VbError(9, QStringLiteral("Index mimo mez"));
    return fields[size_t(field)];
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
    if (recordSql.isEmpty())
        recordSql = key.isEmpty() ? w.cParam2.toString()
                                  : QStringLiteral("Select * from m_cenik Where ident=") + modMain::ToSqlLiteral(key);
    records_ = modMain::gDatabase->OpenRecordset(recordSql, platform::db::dbOpenSnapshot);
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

// ---- layouts 5 to 8 ----

namespace {

bool code128(LabelSheet &s, int slot, float x, float right, float y, float bottom, int orientation, float barHeight)
{
    const QString code = s.SlotText(slot, true);
    if (code.trimmed().isEmpty())
        return true;
    s.dev().font().Size = 8;
    const quint8 r = modBarcode::DrawCode128(s.dev(), x, right, y, bottom, modBarcode::barcodeAlignStart, orientation,
                                             barHeight, 0.35f, code);
    return s.BarcodeResult(r, code, ") je delší než 82 znaků.");
}

// A caption printed with its line's value, both left-aligned.
void caption(LabelSheet &s, const char *text, double size, float x, float y, bool bold = false, float maxWidth = 0)
{
    s.dev().font().Size = size;
    s.w.PrintText(QString::fromUtf8(text), s.x0 + x, -1, s.y0 + y, bold, maxWidth);
}

void value(LabelSheet &s, const QString &text, double size, float x, float y, bool bold, float maxWidth, int align = 0)
{
    s.dev().font().Size = size;
    s.w.PrintText(text, s.x0 + x, -1, s.y0 + y, bold, maxWidth, false, 0, align);
}

} // namespace

bool RenderLabelsLayout5(frmTisk &w)
{
    LabelSheet sheet(w, 5);
    return sheet.Run([](LabelSheet &s) {
        const float W = s.g.Width, x0 = s.x0, y0 = s.y0;
        if (s.Cary)
            s.Outline();
        if (!code128(s, 1, x0 + 7, x0 + 57, y0 + 5, y0 + 20, modBarcode::barcodeHorizontal, 15))
            return false;
        s.dev().Line(x0 + 63, y0 + 6, x0 + 85, y0 + 18, true, false);
        const QString number = s.SlotText(2);
        if (!number.trimmed().isEmpty()) {
            value(s, number, 26, 67, 7, true, W - 68);
            caption(s, "Package No.", 8, 64, 19, false, W);
        }
        if (!code128(s, 3, x0 + 97, x0 + 111, y0 + 48, y0 - 2, modBarcode::barcodeUpward, 14))
            return false;
        s.dev().Line(x0 + 5, y0 + 27, x0 + 85, y0 + 49, true, false);
        for (const auto &[slot, text, captionY, valueY] : {std::tuple{4, "Order-Ship:", 33.5f, 31.0f}, {5, "ITEM:", 41.5f, 39.0f}}) {
            const QString line = s.SlotText(slot);
            if (line.trimmed().isEmpty())
                continue;
            caption(s, text, 8, 8, captionY);
            value(s, line, 18, 25, valueY, false, 59);
        }
        return true;
    });
}

QImage LabelPicture(const QString &file)
{
    if (file.isEmpty() || !modMain::gFso.FileExists(file))
        return QImage();
    QImageReader reader(file);
    QImage picture = reader.read();
    if (picture.isNull())
        throw platform::VbError(481, reader.errorString());
    return picture;
}

bool RenderLabelsLayout6(frmTisk &w)
{
    LabelSheet sheet(w, 6);
    bool pictureRead = false;
    QString file;
    QImage picture;
    return sheet.Run([&](LabelSheet &s) {
        const float W = s.g.Width;
        if (s.Cary)
            s.Outline();
        textLine(s, 1, 8, s.x0 + 30, s.y0 + 3, W - 31);
        const QString name = s.SlotText(2);
        if (!name.trimmed().isEmpty())
            value(s, name.toUpper(), 10, 30, 8, false, W - 31);
        if (!ean13(s, 3, s.x0 + 3, s.x0 + 3 + W, s.y0 + 3, s.y0 + 3 + s.g.Height, modBarcode::barcodeAlignStart, 13,
                   0.23f))
            return false;
        // One picture for the whole sheet: decoded once, not for every label.
        if (!pictureRead) {
            pictureRead = true;
            const Variant v = s.templateRow().Fields(QStringLiteral("Soubor1")).Value();
            file = v.isNull() ? QString() : v.toString().trimmed();
            picture = LabelPicture(file);
        }
        if (!picture.isNull())
            s.dev().PaintPicture(picture, file, s.x0 + 30, s.y0 + 13, picture.width() * 25.4 / 96,
                                 picture.height() * 25.4 / 96);
        return true;
    });
}

bool RenderLabelsLayout7(frmTisk &w)
{
    struct Line {
        int slot;
        const char *caption;
        float cx, cy, vx, vy;
        double size;
        bool bold;
        float widthFactor, widthBase;         // the value's maximum width: factor × Width + base
        float captionFactor, captionBase;
    };
    static const Line top[] = {
        {1, "Code:", 4, 4, 18, 4, 13, true, 1, -19, 0, 0},  {2, nullptr, 0, 0, 63, 4, 8, false, 0, 20, 0, 0},
        {3, nullptr, 0, 0, 84, 4, 8, false, 1, -85, 0, 0},  {4, nullptr, 0, 0, 84, 8, 8, false, 1, -85, 0, 0},
        {5, "Model:", 4, 12, 18, 12, 13, true, 1, -19, 0, 0},
    };
    static const Line bottom[] = {
        {8, "Lotto:", 4, 45, 13, 45, 10, false, 1, -14, 0, 0}, {9, "CM:", 4, 52, 12, 52, 10, false, 0, 12, 0, 0},
        {10, "Inch:", 25, 52, 33, 52, 10, false, 0, 12, 0, 0}, {11, "CUFT:", 72, 52, 82, 52, 10, false, 1, -83, 0, 0},
        {12, "DC:", 51, 52, 57.5, 52, 10, false, 0, 12, 0, 0}, {13, "PCS:", 60, 59, 71, 59, 14, true, 1, -72, 1, -61},
        {14, "LBs:", 25, 59, 33, 59, 10, false, 0, 12, 1, -26}, {15, "KG:", 4, 59, 12, 59, 10, false, 0, 12, 0, 0},
    };
    auto lines = [](LabelSheet &s, const Line *begin, const Line *end) {
        const float W = s.g.Width;
        for (const Line *l = begin; l != end; ++l) {
            if (l->caption)
                caption(s, l->caption, l->size, l->cx, l->cy, l->bold, l->captionFactor * W + l->captionBase);
            const QString text = s.SlotText(l->slot);
            if (!text.trimmed().isEmpty())
                value(s, text, l->size, l->vx, l->vy, l->bold, l->widthFactor * W + l->widthBase);
        }
    };
    // A symbol in its box under its caption; nothing of it without a code.
    auto symbol = [](LabelSheet &s, int slot, const char *name, float left, float captionX, float symbolX, Drawer draw,
                     const char *lengthMessage) {
        const QString code = s.SlotText(slot, true);
        if (code.trimmed().isEmpty())
            return true;
        s.dev().Line(s.x0 + left, s.y0 + 22, s.x0 + left + 44, s.y0 + 43, true, false);
        caption(s, name, 10, captionX, 23);
        s.dev().font().Size = 7;
        float x = s.x0 + symbolX, right = x + s.g.Width, y = s.y0 + 27, bottom = y + s.g.Height;
        const quint8 r = draw(s.dev(), x, right, y, bottom, modBarcode::barcodeAlignStart,
                              modBarcode::barcodeHorizontal, 12, 0.3f, code);
        return s.BarcodeResult(r, code, lengthMessage);
    };
    LabelSheet sheet(w, 7);
    return sheet.Run([&](LabelSheet &s) {
        if (s.Cary)
            s.Outline();
        // Every label's heading in the regular face, not only the first one's.
        s.dev().font().Name = QStringLiteral("Arial CE");
        lines(s, std::begin(top), std::end(top));
        if (!symbol(s, 6, "UPC", 50, 68, 55, modBarcode::DrawUpcA, ") nemá délku 12 znaků.") ||
            !symbol(s, 7, "EAN", 4, 22, 10, modBarcode::DrawEan13, ") nemá délku 13 znaků."))
            return false;
        s.dev().font().Name = QStringLiteral("Arial Narrow");
        lines(s, std::begin(bottom), std::end(bottom));
        return true;
    });
}

bool RenderLabelsLayout8(frmTisk &w)
{
    LabelSheet sheet(w, 8);
    return sheet.Run([](LabelSheet &s) {
        const float W = s.g.Width, H = s.g.Height, right = s.x0 + W - 2;
        if (s.Cary)
            s.Outline();
        auto line = [&s](int slot, double size, bool bold, float x, float y, float maxWidth, int align) {
            const QString text = s.SlotText(slot);
            if (!text.trimmed().isEmpty())
                value(s, text, size, x - s.x0, y - s.y0, bold, maxWidth, align);
        };
        line(1, 8, true, s.x0 + 2, s.y0 + 4, 40, 0);
        line(2, 8, false, right, s.y0 + 4, W - 45, 1);
        line(3, 7, false, right, s.y0 + 14, 0, 1);
        QString price = s.SlotText(4);
        // A price column prints with two decimals, an empty one as 0,00.
        if (s.SlotColumn(4).startsWith(QLatin1String("cena"), Qt::CaseInsensitive))
            price = modMain::FormatNumber(modMain::ParseDecimal(price), QStringLiteral("#0.00"));
        if (!price.trimmed().isEmpty())
            value(s, price, 10, W - 2, 17.5f, true, 0, 1);
        if (!ean13(s, 5, s.x0 + 10, s.x0 + 10 + W, s.y0 + 9, s.y0 + 9 + H, modBarcode::barcodeAlignStart, 10, 0.23f))
            return false;
        const QString upright = s.SlotText(6);
        if (!upright.trimmed().isEmpty()) {
            s.dev().font().Size = 7;
            s.dev().font().Bold = false;
            const QString fitted = s.w.FitTextToWidth(upright, H - 10);
            if (!fitted.isEmpty())
                modBarcode::DrawAngledText(s.dev(), fitted, s.x0 + 1, s.y0 + 21, -2700, 7);
        }
        return true;
    });
}

// ---- layout 9: address labels ----

AddressKind AddressKindOf(const QString &key, const QString &select)
{
    if (key == QLatin1String("F"))
        return AddressKind::Invoice;
    if (key == QLatin1String("O"))
        return AddressKind::Order;
    if (!key.isEmpty())
        return AddressKind::Organisation;
    // The table the statement reads from, not a name mentioned anywhere in it.
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+\\[?([A-Za-z0-9_]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString table = from.match(select).captured(1).toLower();
    if (table == QLatin1String("f_vyfa"))
        return AddressKind::Invoice;
    if (table == QLatin1String("f_obja"))
        return AddressKind::Order;
    return AddressKind::Organisation;
}

namespace {

QString fieldText(platform::db::Recordset &rs, const char *column)
{
    const Variant v = rs.Fields(QLatin1String(column)).Value();
    return v.isNull() ? QString() : v.toString();
}

bool hasShippingAddress(platform::db::Recordset &organ)
{
    for (const char *c : {"ZJmeno", "ZUlice", "ZMesto", "ZPSC", "ZStat"})
        if (!fieldText(organ, c).trimmed().isEmpty())
            return true;
    return false;
}

// The organisation row of a company ID; none for an ID without a value.
std::unique_ptr<platform::db::Recordset> organisationOf(const Variant &ico)
{
    if (ico.isNull())
        return nullptr;
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Organ Where ico=") +
                                                    modMain::ToSqlLiteral(ico),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return nullptr;
    return rs;
}

// The four captions of the address question for the current record.
QStringList addressCaptions(AddressKind kind, platform::db::Recordset &rs)
{
    QStringList c{QString(), QString(), QString(), QString()};
    if (kind == AddressKind::Organisation) {
        c[0] = tx("Hlavní adresa");
        if (hasShippingAddress(rs))
            c[1] = tx("Zasílací adresa");
        return c;
    }
    const bool ours = kind == AddressKind::Invoice ? fieldText(rs, "Smer") == QLatin1String("V")
                                                    : rs.Fields(QStringLiteral("Strana")).Value().toInt64() == 0;
    c[0] = tx(ours ? "Odběratel" : "Dodavatel");
    if (auto partner = organisationOf(rs.Fields(QStringLiteral("ICO")).Value()); partner && hasShippingAddress(*partner))
        c[1] = modMain::TranslateText(c[0] + QStringLiteral(" - zasílací"));
    if (kind != AddressKind::Invoice)
        return c;
    const bool named = !fieldText(rs, "NazevP").isEmpty() || !fieldText(rs, "JmenoP").isEmpty();
    const Variant icop = rs.Fields(QStringLiteral("ICOP")).Value();
    auto recipient = icop.isNull() || icop.toString().trimmed().isEmpty() ? nullptr : organisationOf(icop);
    // The recipient stored on the invoice prints from it even when its ID names no row.
    if (recipient || named)
        c[2] = tx("Příjemce");
    if (recipient && hasShippingAddress(*recipient))
        c[3] = tx("Příjemce - zasílací");
    return c;
}

} // namespace

std::array<QString, 9> AddressFields(AddressKind kind, int choice, platform::db::Recordset &rs)
{
    std::array<QString, 9> f;
    auto take = [&f](platform::db::Recordset &from, std::initializer_list<std::pair<int, const char *>> columns) {
        for (const auto &[n, column] : columns)
            f[size_t(n)] = fieldText(from, column).trimmed();
    };
    auto shipping = [&](const char *icoColumn, bool withIds) {
        auto organ = organisationOf(rs.Fields(QLatin1String(icoColumn)).Value());
        if (!organ)
            return;
        if (withIds)
            take(*organ, {{1, "ICO"}, {2, "DIC"}});
        take(*organ, {{3, "Nazev"}, {4, "ZJmeno"}, {5, "ZUlice"}, {6, "ZMesto"}, {7, "ZPSC"}, {8, "ZStat"}});
    };
    switch (kind) {
    case AddressKind::Invoice:
        if (choice == 0)
            take(rs, {{1, "ICO"}, {2, "DIC"}, {3, "Nazev"}, {4, "Jmeno"}, {5, "Ulice"}, {6, "Mesto"}, {7, "PSC"},
                      {8, "Stat"}});
        else if (choice == 1 || choice == 3)
            shipping(choice == 1 ? "ICO" : "ICOP", true);
        else if (choice == 2)
            take(rs, {{3, "NazevP"}, {4, "JmenoP"}, {5, "UliceP"}, {6, "MestoP"}, {7, "PSCP"}, {8, "StatP"}});
        break;
    case AddressKind::Order:
    case AddressKind::Organisation:
        if (choice == 0)
            take(rs, {{3, "Nazev"}, {4, "Jmeno"}, {5, "Ulice"}, {6, "Mesto"}, {7, "PSC"}, {8, "Stat"}});
        else if (choice == 1 && kind == AddressKind::Order)
            shipping("ICO", false);
        else if (choice == 1)
            take(rs, {{3, "Nazev"}, {4, "ZJmeno"}, {5, "ZUlice"}, {6, "ZMesto"}, {7, "ZPSC"}, {8, "ZStat"}});
        break;
    }
    return f;
}

bool RenderLabelsLayout9(frmTisk &w)
{
    LabelSheet sheet(w, 9);
    const QString key = w.cParam1.isNull() ? QString() : w.cParam1.toString();
    const QString select = w.cParam2.isNull() ? QString() : w.cParam2.toString();
    const AddressKind kind = AddressKindOf(key, select);
    if (key == QLatin1String("F") || key == QLatin1String("O"))
        sheet.recordSql = QStringLiteral("Select * From %1 where inter=").arg(QLatin1String(key == QLatin1String("F") ? "F_VyfA" : "F_ObjA")) +
                          modMain::ToSqlLiteral(w.nDocInter);
    else if (!key.isEmpty())
        sheet.recordSql = QStringLiteral("Select * From F_Organ where ico=") + modMain::ToSqlLiteral(key);
    else
        sheet.recordSql = select;
    const bool preview = w.nDeviceKind == printing::deviceKindPreview;
    if (preview)
        w.aAddressChoice.clear();
    int forAll = -1;
    return sheet.Run([&](LabelSheet &s) {
        const float W = s.g.Width;
        if (s.Cary)
            s.w.DrawLine(s.x0, s.y0, s.x0 + W, s.y0 + s.g.Height, 0, true, false, 0);
        s.dev().font().Size = 10;
        const size_t k = size_t(s.index);
        const QString recordKey =
            s.record().Fields(QLatin1String(kind == AddressKind::Organisation ? "ICO" : "Inter")).Value().toString();
        int choice = 0;
        if (preview) {
            if (forAll >= 0) {
                choice = forAll;
            } else {
                const QStringList captions = addressCaptions(kind, s.record());
                platform::forms::setMousePointer(platform::forms::vbDefault);
                choice = modMain::ShowMessage(tx("Zvolte adresu k tisku"), captions, tx("Tisk adres na poštovní podací arch"),
                                              0, tx("Nastavení platné pro všechny další záznamy"));
                if (choice > 999)
                    forAll = choice = choice - 1000;
                platform::forms::setMousePointer(platform::forms::vbHourglass);
            }
            w.aAddressChoice.resize(k + 1);
            w.aAddressChoice[k] = {recordKey, qint16(std::max(choice, 0))};
        } else if (k < w.aAddressChoice.size() && w.aAddressChoice[k].key == recordKey) {
            choice = w.aAddressChoice[k].choice;
        }
        // Otherwise the records changed since the preview: the label prints the main address.
        const std::array<QString, 9> fields = AddressFields(kind, std::max(choice, 0), s.record());
        for (int n = 1; n <= 6; ++n) {
            const QString text = s.AddressLineText(n, fields);
            if (!text.trimmed().isEmpty())
                s.w.PrintText(text, s.x0 + 2, -1, s.y0 + 2 + 4 * (n - 1), false, W - 2);
        }
        return true;
    });
}

void InstallLabelRenderers()
{
    frmTisk::setRenderer(PrintRenderer::Labels0, RenderLabelsLayout0);
    frmTisk::setRenderer(PrintRenderer::Labels1, RenderLabelsLayout1);
    frmTisk::setRenderer(PrintRenderer::Labels2, RenderLabelsLayout2);
    frmTisk::setRenderer(PrintRenderer::Labels3, RenderLabelsLayout3);
    frmTisk::setRenderer(PrintRenderer::Labels4, RenderLabelsLayout4);
    frmTisk::setRenderer(PrintRenderer::Labels5, RenderLabelsLayout5);
    frmTisk::setRenderer(PrintRenderer::Labels6, RenderLabelsLayout6);
    frmTisk::setRenderer(PrintRenderer::Labels7, RenderLabelsLayout7);
    frmTisk::setRenderer(PrintRenderer::Labels8, RenderLabelsLayout8);
    frmTisk::setRenderer(PrintRenderer::Labels9, RenderLabelsLayout9);
}

} // namespace labels
