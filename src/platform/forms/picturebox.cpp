#include "picturebox.h"

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace platform::forms {

// The widget shows the box's image and grows the image when it grows.
class PictureWidget : public QFrame {
public:
    PictureWidget(PictureBox *box, QWidget *parent) : QFrame(parent), box_(box)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        {
            QPainter p(this);
            p.drawImage(contentsRect().topLeft(), box_->surface_);
        }
        QFrame::paintEvent(e);
        if (box_->Paint)
            box_->Paint();
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QFrame::resizeEvent(e);
        box_->fitSurface();
    }

private:
    PictureBox *box_;
};

PictureBox::PictureBox(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    box_ = new PictureWidget(this, parent.clientWidget());
    attach(box_);
    fitSurface();
}

PictureBox::~PictureBox() = default;

QWidget *PictureBox::clientWidget() const
{
    return box_;
}

void PictureBox::fitSurface()
{
    const QSize s = box_->contentsRect().size().expandedTo(QSize(1, 1));
    if (surface_.size() == s)
        return;
    QImage next(s, QImage::Format_RGB32);
    next.fill(backgroundColour());
    if (!surface_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, surface_);
    } else {
        erasedWith_ = backgroundColour();
        if (!picture_.isNull()) {
            QPainter p(&next);
            p.drawPixmap(0, 0, picture_);
        }
    }
    surface_ = next;
}

double PictureBox::ScaleWidth() const
{
    return fromPx(box_->contentsRect().width());
}

double PictureBox::ScaleHeight() const
{
    return fromPx(box_->contentsRect().height());
}

void PictureBox::applyColors()
{
    Control::applyColors();
    // A new back colour erases the box, text and drawing with it, as the old control did;
    // without that the box went on showing the colour it was first filled with.
    if (BackColor().isValid() && BackColor() != erasedWith_)
        erase();
}

QColor PictureBox::backgroundColour() const
{
    return BackColor().isValid() ? BackColor() : box_->palette().color(QPalette::Window);
}

void PictureBox::setPicture(const QPixmap &p)
{
    picture_ = p;
    if (autoSize_ && !p.isNull()) {
        const QMargins m = box_->contentsMargins();
        Move(Left(), Top(), pixelsToTwips(p.width() + m.left() + m.right()),
             pixelsToTwips(p.height() + m.top() + m.bottom()));
    }
    Cls();
}

bool PictureBox::LoadPicture(const QString &path)
{
    QPixmap p;
    if (!p.load(path))
        return false;
    setPicture(p);
    return true;
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        setPicture(picture_);
}

void PictureBox::setBorderStyle(int s)
{
    static_cast<QFrame *>(box_)->setFrameStyle(s ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    surface_ = QImage();
    fitSurface();
}

void PictureBox::erase()
{
    erasedWith_ = backgroundColour();
    surface_.fill(erasedWith_);
    if (!picture_.isNull()) {
        QPainter p(&surface_);
        p.drawPixmap(0, 0, picture_);
    }
    box_->update();
}

void PictureBox::Cls()
{
    erase();
    currentX_ = currentY_ = 0;
}

void PictureBox::beginPaint(QPainter &p, const QColor &color) const
{
    switch (drawMode_) {
    case vbNotXorPen: p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case vbXorPen: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case vbInvert: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    default: break;
    }
    QPen pen(color.isValid() ? color : (ForeColor().isValid() ? ForeColor() : QColor(Qt::black)));
    pen.setWidth(drawWidth_);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(fillStyle_ == vbFSSolid ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor &color, int style)
{
    QPainter p(&surface_);
    beginPaint(p, color);
    const QPointF a(toPx(x1), toPx(y1));
    const QPointF b(toPx(x2), toPx(y2));
    if (style == lineOnly) {
        p.drawLine(a, b);
    } else {
        const QRectF r = QRectF(a, b).normalized();
        if (style == lineFilledBox) {
            const QColor fill = p.pen().color();
            p.fillRect(r.adjusted(0, 0, 1, 1), fill);
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    }
    currentX_ = x2;
    currentY_ = y2;
    box_->update();
}

void PictureBox::Print(const QString &text)
{
    QPainter p(&surface_);
    beginPaint(p, QColor());
    p.setFont(Font());
    const QFontMetrics fm(Font());
    p.drawText(QPointF(toPx(currentX_), toPx(currentY_) + fm.ascent()), text);
    currentX_ = 0;
    currentY_ += fromPx(fm.height());
    box_->update();
}

double PictureBox::TextWidth(const QString &text) const
{
    return fromPx(QFontMetrics(Font()).horizontalAdvance(text));
}

double PictureBox::TextHeight(const QString &text) const
{
    const int lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return fromPx(QFontMetrics(Font()).height() * lines);
}

void PictureBox::PaintPicture(const QPixmap &pic, double x, double y, double width, double height)
{
    QPainter p(&surface_);
    const QRectF target(toPx(x), toPx(y), width < 0 ? pic.width() : toPx(width), height < 0 ? pic.height() : toPx(height));
    p.drawPixmap(target, pic, QRectF(pic.rect()));
    box_->update();
}

void PictureBox::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const PictureBox *>(&other)) {
        scaleMode_ = o->scaleMode_;
        drawMode_ = o->drawMode_;
        drawWidth_ = o->drawWidth_;
        fillStyle_ = o->fillStyle_;
        fillColor_ = o->fillColor_;
        autoSize_ = o->autoSize_;
        static_cast<QFrame *>(box_)->setFrameStyle(static_cast<QFrame *>(o->box_)->frameStyle());
        setPicture(o->picture_);
    }
}

} // namespace platform::forms
