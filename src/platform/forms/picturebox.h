#pragma once

// The picture box: a container and a drawing surface.
//
// Drawing goes into the box's own image, so it stays when the box is covered and
// shown again (the old AutoRedraw). Coordinates are in the box's ScaleMode
// (twips by default, or pixels). DrawMode vbNotXorPen draws so that drawing the
// same figure twice restores what was under it (rubber bands, the sizing line).

#include "control.h"

#include <QImage>
#include <QPixmap>

namespace platform::forms {

enum DrawModeConstants : int { vbCopyPen = 13, vbNotXorPen = 10, vbXorPen = 7, vbInvert = 6 };
enum ScaleModeConstants : int { vbTwips = 1, vbPixels = 3 };
enum LineStyle : int { lineOnly = 0, lineBox = 1, lineFilledBox = 2 };
enum FillStyleConstants : int { vbFSSolid = 0, vbFSTransparent = 1 };

class PictureBox : public Control, public Container {
public:
    PictureBox(Container &parent, const QString &name, int index = -1);
    ~PictureBox() override;

    QWidget *clientWidget() const override;
    Form *ownerForm() const override { return Control::form(); }

    // ---- scale ----
    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int m) { scaleMode_ = m; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // ---- the picture ----
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap &p);
    bool LoadPicture(const QString &path);
    // What the box shows: its picture with everything drawn over it.
    QImage Image() const { return surface_; }
    // Grows the box to its picture.
    void setAutoSize(bool on);
    void setBorderStyle(int s);

    // ---- drawing ----
    void Cls();
    // Line (x1, y1)-(x2, y2), colour, [B | BF]; an invalid colour is ForeColor.
    void Line(double x1, double y1, double x2, double y2, const QColor &color = QColor(), int style = lineOnly);
    // Print at CurrentX / CurrentY; CurrentY moves down a line, CurrentX back to 0.
    void Print(const QString &text);
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;
    void PaintPicture(const QPixmap &p, double x, double y, double width = -1, double height = -1);

    double CurrentX() const { return currentX_; }
    void setCurrentX(double v) { currentX_ = v; }
    double CurrentY() const { return currentY_; }
    void setCurrentY(double v) { currentY_ = v; }
    int DrawMode() const { return drawMode_; }
    void setDrawMode(int m) { drawMode_ = m; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = std::max(w, 1); }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int s) { fillStyle_ = s; }
    void setFillColor(const QColor &c) { fillColor_ = c; }

    // Runs after the widget painted its image (for drawing that is not kept).
    std::function<void()> Paint;

    void copyPropertiesFrom(const Control &other) override;

protected:
    double scaleX(double pixels) const override { return scaleMode_ == vbPixels ? pixels : pixels * kTwipsPerPixel; }
    double scaleY(double pixels) const override { return scaleMode_ == vbPixels ? pixels : pixels * kTwipsPerPixel; }
    void applyColors() override;

private:
    friend class PictureWidget;
    double toPx(double v) const { return scaleMode_ == vbPixels ? v : v / kTwipsPerPixel; }
    double fromPx(double v) const { return scaleMode_ == vbPixels ? v : v * kTwipsPerPixel; }
    void fitSurface();
    QColor backgroundColour() const;
    void erase();
    void beginPaint(class QPainter &p, const QColor &color) const;

    QWidget *box_;
    QImage surface_;
    QColor erasedWith_;  // the colour the surface was last erased with
    QPixmap picture_;
    int scaleMode_ = vbTwips;
    double currentX_ = 0, currentY_ = 0;
    int drawMode_ = vbCopyPen;
    int drawWidth_ = 1;
    int fillStyle_ = vbFSTransparent;
    QColor fillColor_ = Qt::black;
    bool autoSize_ = false;
};

} // namespace platform::forms
