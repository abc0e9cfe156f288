#pragma once

// The PDF writer: one document at a time through libharu, offered to the print
// window as its third output device, in millimetres from the top left corner.
//
// What libharu does with what the drawing leans on (tried on the installed 2.4):
// - A text box whose top equals its bottom (HPDF_Page_TextRect) still writes one
//   line, with the top of the text at the box's top.
// - A text that does not fit the box is cut at the last whole word that fits and
//   the call returns HPDF_PAGE_INSUFFICIENT_SPACE without calling the error
//   handler; a single word wider than the box writes nothing. So a text box with a
//   fixed right limit silently loses the end of a long text near the right margin.
//   Texts are therefore written with HPDF_Page_TextOut at a position computed from
//   their width (left, right-aligned or centred), whole, as the printer prints them,
//   with the top of the text where the text box put it.
// - After any error, even one the handler ignores, the document keeps its error
//   state: every later call fails with it (drawing does nothing, HPDF_AddPage gives
//   no page, HPDF_SaveToFile fails with HPDF_INVALID_DOCUMENT) until
//   HPDF_ResetError. One missing logo file would otherwise blank the rest of the
//   document and make the save fail. Every operation here resets the error state
//   after it.
// - A file that is no JPEG gives no image and may leave no error at all: the image
//   handle is what tells.
// - CP1250 texts with the base fonts Helvetica and Helvetica-Bold come out with
//   their Czech letters; texts are handed over as Windows-1250 bytes.
// - Pages of any orientation are possible (A4 landscape is 841.89 × 595.28 points);
//   a page takes the document's orientation, so landscape documents are not cut off.

#include "outputdevice.h"

#include <QHash>
#include <QString>




namespace printing {

class clsPDF : public OutputDevice {
public:
    // Points per millimetre, as single precision.
    static constexpr float k = 2.8346457f;

    clsPDF();
    ~clsPDF() override;
    clsPDF(const clsPDF &) = delete;
    clsPDF &operator=(const clsPDF &) = delete;

    PrintDeviceKind kind() const override { return deviceKindPdf; }
    QString Name() const override { return QStringLiteral("pdf"); }

    double CurrentX() const override;
    void setCurrentX(double mm) override;
    double CurrentY() const override;
    void setCurrentY(double mm) override;
    double DrawWidth() const override;
    void setDrawWidth(double points) override;
    void setDrawStyle(int style) override;
    // 1 portrait, anything else landscape; applies to the current page and the next.
    void setOrientation(int o) override;

    // Starts a new document; false when libharu cannot be loaded or cannot make one.
    bool NewPDF();
    bool isOpen() const { return doc_ != nullptr; }
    // An A4 page after the last one, in the document's orientation.
    void NewPage() override;
    void PageSize(float, float) {}
    // Writes at the current point: 0 starting there, 1 ending there, 2 centred on it.
    void TextOut(const QString &text, int alignment);
    void writeText(const QString &text, int align) override { TextOut(text, align); }
    // The text turned by the angle about the current point (without the page shift).
    void RotateText(const QString &text, int angleDegrees);
    double TextHeight(const QString &text) override;
    double TextWidth(const QString &text) override;
    // The base fonts' widths are added up character by character.
    bool widthNeverShrinks() const override { return true; }
    void DrawRectangle(double x1, double y1, double x2, double y2, bool fill = false);
    void DrawLine(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, bool box, bool fill) override;
    // A JPEG file stretched into the rectangle; any other file leaves the place empty.
    void PaintPicture(const QString &jpegFile, double x, double y, double width, double height);
    void PaintPicture(const QImage &, const QString &file, double x, double y, double width, double height) override
    {
        PaintPicture(file, x, y, width, height);
    }
    void FillBox(double x1, double y1, double x2, double y2, unsigned colour) override;
    void FillBoxes(const std::vector<Box> &boxes, unsigned colour) override;
    void AngledText(const QString &text, double x, double y, int escapement, double size) override;
    // Writes the document; false when the file could not be written.
    bool SaveTo(const QString &path);
    void ClosePDF();

    int pageCount() const { return pages_; }

private:
    void useFont();
    void clearError();
    double pageTop() const;  // the whole number of points the y is flipped by

    void *doc_ = nullptr;
    void *page_ = nullptr;
    void *fontHandle_ = nullptr;
    void *regular_ = nullptr;
    void *bold_ = nullptr;
    QHash<QString, void *> images_;
    double px_ = 0, py_ = 0;  // points; py_ upwards from the bottom edge
    double pendingWidth_ = 1;
    int pages_ = 0;
};

} // namespace printing
