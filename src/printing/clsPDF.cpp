#include "clsPDF.h"

#include "common/modMain.h"

#include <QFile>
#include <cmath>
#include <hpdf.h>

namespace printing {

namespace {

// Library errors never reach the user; the operation that failed resets them.
void ignoreError(HPDF_STATUS, HPDF_STATUS, void *) {}

constexpr double kShift = 15;  // points right of and below the sheet's corner

} // namespace

clsPDF::clsPDF()
{
    drawStyle_ = 0;
    orientation_ = 0;
}

clsPDF::~clsPDF()
{
    ClosePDF();
}

double clsPDF::pageTop() const
{
    return orientation_ == 0 || orientation_ == 1 ? 841 : 595;
}

void clsPDF::clearError()
{
    if (doc_ && HPDF_GetError(static_cast<HPDF_Doc>(doc_)) != HPDF_OK)
        HPDF_ResetError(static_cast<HPDF_Doc>(doc_));
}

double clsPDF::CurrentX() const
{
    return float(px_ / k);
}

void clsPDF::setCurrentX(double mm)
{
    px_ = float(mm) * k;
}

double clsPDF::CurrentY() const
{
    return float((pageTop() - py_) / k);
}

void clsPDF::setCurrentY(double mm)
{
    py_ = pageTop() - float(mm) * k;
}

double clsPDF::DrawWidth() const
{
    if (!page_)
        return pendingWidth_;
    return HPDF_Page_GetLineWidth(static_cast<HPDF_Page>(page_));
}

void clsPDF::setDrawWidth(double points)
{
    pendingWidth_ = points;
    if (page_) {
        HPDF_Page_SetLineWidth(static_cast<HPDF_Page>(page_), HPDF_REAL(points));
        clearError();
    }
}

void clsPDF::setDrawStyle(int style)
{
    drawStyle_ = style;
    if (!page_)
        return;
    auto page = static_cast<HPDF_Page>(page_);
    if (style == 0) {
        HPDF_Page_SetDash(page, nullptr, 0, 0);
    } else if (style == 2) {
        const HPDF_UINT16 dash[] = {2};
        HPDF_Page_SetDash(page, dash, 1, 1);
    }
    clearError();
}

void clsPDF::setOrientation(int o)
{
    const double mmY = CurrentY();
    orientation_ = o;
    setCurrentY(mmY);
    if (page_) {
        HPDF_Page_SetSize(static_cast<HPDF_Page>(page_), HPDF_PAGE_SIZE_A4,
                          o == 0 || o == 1 ? HPDF_PAGE_PORTRAIT : HPDF_PAGE_LANDSCAPE);
        clearError();
    }
}

bool clsPDF::NewPDF()
{
    ClosePDF();
    HPDF_Doc doc = HPDF_New(ignoreError, nullptr);
    if (!doc)
        return false;
    doc_ = doc;
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    regular_ = HPDF_GetFont(doc, "Helvetica", "CP1250");
    bold_ = HPDF_GetFont(doc, "Helvetica-Bold", "CP1250");
    clearError();
    if (!regular_ || !bold_) {
        ClosePDF();
        return false;
    }
    return true;
}

void clsPDF::NewPage()
{
    if (!doc_)
        return;
    HPDF_Page page = HPDF_AddPage(static_cast<HPDF_Doc>(doc_));
    clearError();
    if (!page)
        return;
    page_ = page;
    ++pages_;
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4,
                      orientation_ == 0 || orientation_ == 1 ? HPDF_PAGE_PORTRAIT : HPDF_PAGE_LANDSCAPE);
    fontHandle_ = nullptr;
    if (pendingWidth_ != 1)
        HPDF_Page_SetLineWidth(page, HPDF_REAL(pendingWidth_));
    if (drawStyle_ == 2) {
        const HPDF_UINT16 dash[] = {2};
        HPDF_Page_SetDash(page, dash, 1, 1);
    }
    clearError();
}

void clsPDF::useFont()
{
    void *wanted = font_.Bold ? bold_ : regular_;
    auto page = static_cast<HPDF_Page>(page_);
    const HPDF_REAL size = HPDF_REAL(float(font_.Size));
    if (fontHandle_ != wanted || HPDF_Page_GetCurrentFontSize(page) != size) {
        HPDF_Page_SetFontAndSize(page, static_cast<HPDF_Font>(wanted), size);
        fontHandle_ = wanted;
    }
}

double clsPDF::TextWidth(const QString &text)
{
    if (!page_ || text.isEmpty())
        return 0;
    useFont();
    const QByteArray bytes = modMain::ToWindows1250(text);
    const HPDF_REAL w = HPDF_Page_TextWidth(static_cast<HPDF_Page>(page_), bytes.constData());
    clearError();
    return float(w) / k;
}

double clsPDF::TextHeight(const QString &)
{
    return float(font_.Size) / k;
}

void clsPDF::TextOut(const QString &text, int alignment)
{
    if (!page_ || alignment < 0 || alignment > 2 || text.isEmpty())
        return;
    auto page = static_cast<HPDF_Page>(page_);
    useFont();
    const QByteArray bytes = modMain::ToWindows1250(text);
    const double x = px_ + kShift;
    const double top = py_ - kShift;
    double start = x;
    if (alignment != 0) {
        const double w = HPDF_Page_TextWidth(page, bytes.constData());
        start = alignment == 1 ? x - w : x - w / 2;
    }
    // The top of the text where libharu's text box would put it.
    const double ascent = HPDF_Font_GetAscent(static_cast<HPDF_Font>(fontHandle_)) * float(font_.Size) / 1000.0;
    HPDF_Page_BeginText(page);
    HPDF_Page_TextOut(page, HPDF_REAL(start), HPDF_REAL(top - ascent), bytes.constData());
    HPDF_Page_EndText(page);
    clearError();
}

void clsPDF::RotateText(const QString &text, int angleDegrees)
{
    if (!page_)
        return;
    auto page = static_cast<HPDF_Page>(page_);
    useFont();
    HPDF_Page_SetTextRenderingMode(page, HPDF_FILL);
    HPDF_Page_SetRGBFill(page, 0, 0, 0);
    const float a = float(angleDegrees) / 180.0f * 3.141592f;
    const QByteArray bytes = modMain::ToWindows1250(text);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetTextMatrix(page, std::cos(a), std::sin(a), -std::sin(a), std::cos(a), HPDF_REAL(px_), HPDF_REAL(py_));
    HPDF_Page_ShowText(page, bytes.constData());
    HPDF_Page_EndText(page);
    clearError();
}

void clsPDF::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!page_)
        return;
    auto page = static_cast<HPDF_Page>(page_);
    const double top = pageTop() - kShift;
    HPDF_Page_MoveTo(page, HPDF_REAL(kShift + float(x1) * k), HPDF_REAL(top - float(y1) * k));
    HPDF_Page_LineTo(page, HPDF_REAL(kShift + float(x2) * k), HPDF_REAL(top - float(y2) * k));
    HPDF_Page_Stroke(page);
    clearError();
}

void clsPDF::DrawRectangle(double x1, double y1, double x2, double y2, bool fill)
{
    if (!page_)
        return;
    if (fill) {
        // A filled rectangle is white and has no outline.
        FillBox(x1, y1, x2, y2, 0xFFFFFF);
        return;
    }
    auto page = static_cast<HPDF_Page>(page_);
    const double top = pageTop() - kShift;
    const double a = kShift + float(x1) * k;
    const double b = top - float(y2) * k;
    HPDF_Page_Rectangle(page, HPDF_REAL(a), HPDF_REAL(b), HPDF_REAL(kShift + float(x2) * k - a),
                        HPDF_REAL(top - float(y1) * k - b));
    HPDF_Page_Stroke(page);
    clearError();
}

void clsPDF::FillBox(double x1, double y1, double x2, double y2, unsigned colour)
{
    FillBoxes({{x1, y1, x2, y2}}, colour);
}

void clsPDF::FillBoxes(const std::vector<Box> &boxes, unsigned colour)
{
    if (!page_ || boxes.empty())
        return;
    auto page = static_cast<HPDF_Page>(page_);
    const double top = pageTop() - kShift;
    const HPDF_RGBColor text = HPDF_Page_GetRGBFill(page);
    const HPDF_REAL r = HPDF_REAL(colour & 0xFF) / 255, g = HPDF_REAL((colour >> 8) & 0xFF) / 255,
                    bl = HPDF_REAL((colour >> 16) & 0xFF) / 255;
    const bool other = text.r != r || text.g != g || text.b != bl;
    // The fill colour is the text colour too: a bar of another colour gives it back.
    if (other)
        HPDF_Page_SetRGBFill(page, r, g, bl);
    // One path, filled once.
    for (const Box &box : boxes) {
        const double a = kShift + float(box.x1) * k;
        const double b = top - float(box.y2) * k;
        HPDF_Page_Rectangle(page, HPDF_REAL(a), HPDF_REAL(b), HPDF_REAL(kShift + float(box.x2) * k - a),
                            HPDF_REAL(top - float(box.y1) * k - b));
    }
    HPDF_Page_Fill(page);
    if (other)
        HPDF_Page_SetRGBFill(page, text.r, text.g, text.b);
    clearError();
}

void clsPDF::AngledText(const QString &text, double x, double y, int escapement, double size)
{
    if (!page_ || text.isEmpty())
        return;
    auto page = static_cast<HPDF_Page>(page_);
    auto font = static_cast<HPDF_Font>(regular_);
    HPDF_Page_SetFontAndSize(page, font, HPDF_REAL(float(size)));
    fontHandle_ = nullptr;  // the next text sets its own font again
    // The text matrix starts at the baseline: one ascent below the cell's corner,
    // "below" turned with the text.
    const double a = escapement / 10.0 / 180.0 * M_PI;
    const double ascent = HPDF_Font_GetAscent(font) * float(size) / 1000.0;
    const double cx = kShift + float(x) * k, cy = pageTop() - kShift - float(y) * k;
    const double ox = cx + ascent * std::sin(a), oy = cy - ascent * std::cos(a);
    const QByteArray bytes = modMain::ToWindows1250(text);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetTextMatrix(page, HPDF_REAL(std::cos(a)), HPDF_REAL(std::sin(a)), HPDF_REAL(-std::sin(a)),
                            HPDF_REAL(std::cos(a)), HPDF_REAL(ox), HPDF_REAL(oy));
    HPDF_Page_ShowText(page, bytes.constData());
    HPDF_Page_EndText(page);
    clearError();
}

void clsPDF::Line(double x1, double y1, double x2, double y2, bool box, bool fill)
{
    if (box)
        DrawRectangle(x1, y1, x2, y2, fill);
    else
        DrawLine(x1, y1, x2, y2);
}

void clsPDF::PaintPicture(const QString &jpegFile, double x, double y, double width, double height)
{
    if (!page_ || !doc_)
        return;
    // One image object per file and document: a logo on every page is stored once.
    void *image = images_.value(jpegFile, nullptr);
    if (!image && !images_.contains(jpegFile)) {
        image = HPDF_LoadJpegImageFromFile(static_cast<HPDF_Doc>(doc_), QFile::encodeName(jpegFile).constData());
        clearError();
        images_.insert(jpegFile, image);
    }
    if (!image)
        return;
    const double w = float(width) * k, h = float(height) * k;
    HPDF_Page_DrawImage(static_cast<HPDF_Page>(page_), static_cast<HPDF_Image>(image), HPDF_REAL(kShift + float(x) * k),
                        HPDF_REAL(pageTop() - float(y) * k - kShift - h), HPDF_REAL(w), HPDF_REAL(h));
    clearError();
}

bool clsPDF::SaveTo(const QString &path)
{
    if (!doc_)
        return false;
    clearError();
    const HPDF_STATUS s = HPDF_SaveToFile(static_cast<HPDF_Doc>(doc_), QFile::encodeName(path).constData());
    clearError();
    return s == HPDF_OK;
}

void clsPDF::ClosePDF()
{
    if (doc_)
        HPDF_Free(static_cast<HPDF_Doc>(doc_));
    doc_ = nullptr;
    page_ = nullptr;
    fontHandle_ = nullptr;
    regular_ = bold_ = nullptr;
    images_.clear();
    pages_ = 0;
}

} // namespace printing
