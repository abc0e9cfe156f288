#include "commoncontrols.h"

#include "form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QMetaObject>
#include <QTabBar>
#include <QTimer>
#include <cmath>

namespace platform::forms {

// ---- TimerControl ----------------------------------------------------------------------

TimerControl::TimerControl(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    auto *w = new QWidget(parent.clientWidget());
    w->setFocusPolicy(Qt::NoFocus);
    timer_ = new QTimer(w);
    QObject::connect(timer_, &QTimer::timeout, w, [this] { fire(); });
    attach(w);
    Control::setVisible(false);
    Move(0, 0, 0, 0);
}

TimerControl::~TimerControl() = default;

void TimerControl::setInterval(int ms)
{
    interval_ = std::max(ms, 0);
    restart();
}

void TimerControl::setEnabled(bool on)
{
    Control::setEnabled(on);
    restart();
}

void TimerControl::restart()
{
    timer_->stop();
    if (Enabled() && interval_ > 0)
        timer_->start(interval_);
}

bool TimerControl::isRunning() const
{
    return timer_->isActive();
}

void TimerControl::fire()
{
    if (Timer) {
        auto t = Timer;
        t();
    }
}

void TimerControl::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const TimerControl *>(&other))
        setInterval(o->interval_);
}

// ---- Image ---------------------------------------------------------------------------

Image::Image(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    label_ = new QLabel(parent.clientWidget());
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    attach(label_);
}

void Image::apply()
{
    label_->setScaledContents(stretch_);
    label_->setPixmap(picture_);
    if (!stretch_ && !picture_.isNull())
        Move(Left(), Top(), pixelsToTwips(picture_.width()), pixelsToTwips(picture_.height()));
}

void Image::setPicture(const QPixmap &p)
{
    picture_ = p;
    apply();
}

bool Image::LoadPicture(const QString &path)
{
    QPixmap p;
    if (!p.load(path))
        return false;
    setPicture(p);
    return true;
}

void Image::setStretch(bool on)
{
    stretch_ = on;
    apply();
}

void Image::setBorderStyle(int s)
{
    label_->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Image::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const Image *>(&other)) {
        stretch_ = o->stretch_;
        label_->setFrameStyle(o->label_->frameStyle());
        setPicture(o->picture_);
    }
}

// ---- TabStrip ---------------------------------------------------------------------------

namespace {
// The strip's height in the design takes in its pages, which are controls of their
// own over it; Qt's bar is the row of tabs only. As tall as the design, the bar would
// draw its scroll buttons as tall blank strips with their arrows far down, hidden
// under the pages.
class TabRowHeight : public QObject {
public:
    explicit TabRowHeight(QTabBar *bar) : QObject(bar), bar_(bar)
    {
        setObjectName(QStringLiteral("tabRowHeight"));
        bar->installEventFilter(this);
    }
    void fit()
    {
        if (bar_->count())
            bar_->setMaximumHeight(bar_->sizeHint().height());
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QTabBar *bar_;
};

void fitTabRow(QTabBar *bar)
{
    if (auto *h = bar->findChild<QObject *>(QStringLiteral("tabRowHeight"), Qt::FindDirectChildrenOnly))
        static_cast<TabRowHeight *>(h)->fit();
}
} // namespace

TabStrip::TabStrip(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    bar_ = new QTabBar(parent.clientWidget());
    bar_->setDrawBase(true);
    bar_->setExpanding(false);
    new TabRowHeight(bar_);
    QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int i) { userChanged(i); });
    attach(bar_);
}

int TabStrip::AddTab(const QString &caption, const QString &key)
{
    ++codeWrite_;
    bar_->addTab(caption);
    --codeWrite_;
    fitTabRow(bar_);
    keys_ << key;
    tags_ << QString();
    if (selected_ == 0) {
        // The first tab is the chosen one, as it was when the strip was designed.
        selected_ = 1;
        ++codeWrite_;
        bar_->setCurrentIndex(0);
        --codeWrite_;
    }
    return bar_->count();
}

void TabStrip::RemoveTab(int i)
{
    if (i < 1 || i > bar_->count())
        return;
    ++codeWrite_;
    bar_->removeTab(i - 1);
    --codeWrite_;
    keys_.removeAt(i - 1);
    tags_.removeAt(i - 1);
    selected_ = bar_->count() ? bar_->currentIndex() + 1 : 0;
}

void TabStrip::ClearTabs()
{
    ++codeWrite_;
    while (bar_->count())
        bar_->removeTab(0);
    --codeWrite_;
    keys_.clear();
    tags_.clear();
    selected_ = 0;
}

int TabStrip::TabCount() const
{
    return bar_->count();
}

QString TabStrip::TabCaption(int i) const
{
    return i >= 1 && i <= bar_->count() ? bar_->tabText(i - 1) : QString();
}

void TabStrip::setTabCaption(int i, const QString &caption)
{
    if (i >= 1 && i <= bar_->count()) {
        bar_->setTabText(i - 1, caption);
        fitTabRow(bar_);
    }
}

void TabStrip::setTabToolTip(int i, const QString &tip)
{
    if (i >= 1 && i <= bar_->count())
        bar_->setTabToolTip(i - 1, tip);
}

QString TabStrip::TabKey(int i) const
{
    return i >= 1 && i <= keys_.size() ? keys_.at(i - 1) : QString();
}

void TabStrip::setSelectedIndex(int i)
{
    if (i < 1 || i > bar_->count() || i == selected_)
        return;
    bool cancel = false;
    if (BeforeClick)
        BeforeClick(cancel);
    if (cancel)
        return;
    selected_ = i;
    ++codeWrite_;
    bar_->setCurrentIndex(i - 1);
    --codeWrite_;
    raise(Click);
}

void TabStrip::userChanged(int qtIndex)
{
    if (codeWrite_ || qtIndex < 0)
        return;
    const int wanted = qtIndex + 1;
    if (wanted == selected_)
        return;
    bool cancel = false;
    if (BeforeClick)
        BeforeClick(cancel);
    if (cancel) {
        ++codeWrite_;
        bar_->setCurrentIndex(selected_ - 1);
        --codeWrite_;
        return;
    }
    selected_ = wanted;
    raise(Click);
}

void TabStrip::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    for (int i = 1; i <= bar_->count(); ++i) {
        TextItem t{Name(), Index(), Tag(), TextRole::TabCaption, i, TabCaption(i)};
        if (t.text.isEmpty())
            continue;
        fn(t);
        if (t.text != TabCaption(i))
            setTabCaption(i, t.text);
    }
}

// ---- StatusBar -------------------------------------------------------------------------

// Keeps a bottom-aligned status bar at the bottom of its container.
class StatusBarFollower : public QObject {
public:
    explicit StatusBarFollower(StatusBar *s) : bar_(s) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            bar_->follow();
        return false;
    }

private:
    StatusBar *bar_;
};

StatusBar::StatusBar(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    auto *w = new QWidget(parent.clientWidget());
    w->setFocusPolicy(Qt::NoFocus);
    auto *lay = new QHBoxLayout(w);
    lay->setContentsMargins(1, 2, 1, 1);
    lay->setSpacing(2);
    attach(w);
    follower_ = new StatusBarFollower(this);
    parent.clientWidget()->installEventFilter(follower_);
    Move(0, 0, 6000, 315);
    follow();
}

StatusBar::~StatusBar()
{
    delete follower_;
}

void StatusBar::follow()
{
    if (!alignBottom_ || !widget() || !widget()->parentWidget())
        return;
    QWidget *p = widget()->parentWidget();
    const double h = Height();
    Move(0, pixelsToTwips(p->height()) - h, pixelsToTwips(p->width()), h);
}

int StatusBar::AddPanel(const QString &text, double width)
{
    auto *l = new QLabel(text, widget());
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setFont(widget()->font());
    l->setContentsMargins(2, 0, 2, 0);
    panels_.push_back({l, text, width});
    layoutPanels();
    return PanelCount();
}

void StatusBar::layoutPanels()
{
    auto *lay = static_cast<QHBoxLayout *>(widget()->layout());
    while (lay->count())
        lay->takeAt(0);
    for (Panel &p : panels_) {
        if (p.width > 0) {
            p.label->setFixedWidth(twipsToPixels(p.width));
            lay->addWidget(p.label, 0);
        } else {
            p.label->setMinimumWidth(0);
            p.label->setMaximumWidth(QWIDGETSIZE_MAX);
            lay->addWidget(p.label, 1);
        }
    }
}

QString StatusBar::PanelText(int i) const
{
    return i >= 1 && i <= PanelCount() ? panels_[i - 1].text : QString();
}

void StatusBar::setPanelText(int i, const QString &text)
{
    if (i < 1 || i > PanelCount())
        return;
    panels_[i - 1].text = text;
    panels_[i - 1].label->setText(text);
}

void StatusBar::rewriteTexts(const TextRewriter &fn)
{
    Control::rewriteTexts(fn);
    for (int i = 1; i <= PanelCount(); ++i) {
        TextItem t{Name(), Index(), Tag(), TextRole::PanelText, i, PanelText(i)};
        if (t.text.isEmpty())
            continue;
        fn(t);
        if (t.text != PanelText(i))
            setPanelText(i, t.text);
    }
}

// ---- ProgressBar --------------------------------------------------------------------------

ProgressBar::ProgressBar(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    bar_ = new QProgressBar(parent.clientWidget());
    bar_->setTextVisible(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    attach(bar_);
    apply();
}

void ProgressBar::apply()
{
    // Whole steps of a thousandth of the range, so fractional limits work too.
    bar_->setRange(0, 1000);
    const double span = max_ - min_;
    const double frac = span > 0 ? (value_ - min_) / span : 0;
    bar_->setValue(static_cast<int>(std::lround(std::clamp(frac, 0.0, 1.0) * 1000)));
}

void ProgressBar::setMin(double v)
{
    min_ = v;
    apply();
}

void ProgressBar::setMax(double v)
{
    max_ = v;
    apply();
}

void ProgressBar::setValue(double v)
{
    // The old control refused a value outside its range; here it is held at the edge.
    value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    apply();
}

// ---- ScrollBar ------------------------------------------------------------------------------

ScrollBar::ScrollBar(Container &parent, const QString &name, int index, bool vertical) : Control(parent, name, index)
{
    bar_ = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent.clientWidget());
    bar_->setRange(0, 32767);
    bar_->setSingleStep(1);
    bar_->setPageStep(1);
    QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this] {
        if (bar_->isSliderDown())
            raise(Scroll);
        else
            raise(Change);
    });
    QObject::connect(bar_, &QScrollBar::sliderReleased, bar_, [this] { raise(Change); });
    attach(bar_);
}

int ScrollBar::Min() const
{
    return bar_->minimum();
}

void ScrollBar::setMin(int v)
{
    bar_->setMinimum(v);
}

int ScrollBar::Max() const
{
    return bar_->maximum();
}

void ScrollBar::setMax(int v)
{
    bar_->setMaximum(v);
}

int ScrollBar::Value() const
{
    return bar_->value();
}

void ScrollBar::setValue(int v)
{
    bar_->setValue(v);
}

int ScrollBar::SmallChange() const
{
    return bar_->singleStep();
}

void ScrollBar::setSmallChange(int v)
{
    bar_->setSingleStep(v);
}

int ScrollBar::LargeChange() const
{
    return bar_->pageStep();
}

void ScrollBar::setLargeChange(int v)
{
    bar_->setPageStep(v);
}

void ScrollBar::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const ScrollBar *>(&other)) {
        bar_->setRange(o->bar_->minimum(), o->bar_->maximum());
        bar_->setSingleStep(o->bar_->singleStep());
        bar_->setPageStep(o->bar_->pageStep());
        bar_->setValue(o->bar_->value());
    }
}

} // namespace platform::forms

namespace platform::forms {

// ---- Shape ---------------------------------------------------------------------------------

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape *s, QWidget *parent) : QWidget(parent), shape_(s)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const Shape &s = *shape_;
        QPen pen(s.borderColor_);
        pen.setWidth(s.borderWidth_);
        p.setPen(pen);
        if (s.fillStyle_ == 0)
            p.setBrush(s.fillColor_);
        else if (s.backStyle_ == 1)
            p.setBrush(s.BackColor().isValid() ? s.BackColor() : palette().color(QPalette::Window));
        else
            p.setBrush(Qt::NoBrush);
        QRectF r = QRectF(rect()).adjusted(0.5 * s.borderWidth_, 0.5 * s.borderWidth_, -0.5 * s.borderWidth_,
                                           -0.5 * s.borderWidth_);
        if (s.shape_ == vbShapeSquare || s.shape_ == vbShapeCircle) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        if (s.shape_ == vbShapeOval || s.shape_ == vbShapeCircle) {
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(r);
        } else if (s.shape_ == vbShapeRoundedRectangle) {
            p.drawRoundedRect(r, 6, 6);
        } else {
            p.drawRect(r);
        }
    }

private:
    Shape *shape_;
};

Shape::Shape(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    attach(new ShapeWidget(this, parent.clientWidget()));
}

void Shape::setBackStyle(int s)
{
    backStyle_ = s;
    widget()->update();
}

void Shape::setBorderColor(const QColor &c)
{
    borderColor_ = c;
    widget()->update();
}

void Shape::setFillStyle(int s)
{
    fillStyle_ = s;
    widget()->update();
}

void Shape::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const Shape *>(&other)) {
        shape_ = o->shape_;
        backStyle_ = o->backStyle_;
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        fillColor_ = o->fillColor_;
        fillStyle_ = o->fillStyle_;
        widget()->update();
    }
}

// ---- Line ------------------------------------------------------------------------------------

class LineWidget : public QWidget {
public:
    LineWidget(Line *l, QWidget *parent) : QWidget(parent), line_(l)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pen(line_->color_);
        pen.setWidth(line_->width_);
        p.setPen(pen);
        const QPointF origin(line_->Left(), line_->Top());
        auto px = [&](double x, double y) {
            return QPointF((x - origin.x()) / kTwipsPerPixel, (y - origin.y()) / kTwipsPerPixel);
        };
        p.drawLine(px(line_->x1_, line_->y1_), px(line_->x2_, line_->y2_));
    }

private:
    Line *line_;
};

Line::Line(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    attach(new LineWidget(this, parent.clientWidget()));
    setPoints(0, 0, 0, 0);
}

void Line::setPoints(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The widget spans the line plus its width.
    const double pad = width_ * kTwipsPerPixel;
    Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pad, std::abs(y2 - y1) + pad);
    widget()->update();
}

void Line::setBorderColor(const QColor &c)
{
    color_ = c;
    widget()->update();
}

void Line::copyPropertiesFrom(const Control &other)
{
    Control::copyPropertiesFrom(other);
    if (auto *o = dynamic_cast<const Line *>(&other)) {
        color_ = o->color_;
        width_ = o->width_;
        setPoints(o->x1_, o->y1_, o->x2_, o->y2_);
    }
}

// ---- ImageList ----------------------------------------------------------------------------------

ImageList::ImageList(Container &parent, const QString &name, int index) : Control(parent, name, index)
{
    auto *w = new QWidget(parent.clientWidget());
    w->setFocusPolicy(Qt::NoFocus);
    attach(w);
    Control::setVisible(false);
    Move(0, 0, 0, 0);
}

int ImageList::Add(const QPixmap &picture, const QString &key)
{
    pictures_.push_back(picture);
    keys_ << key;
    return Count();
}

QPixmap ImageList::Picture(int i) const
{
    return i >= 1 && i <= Count() ? pictures_[i - 1] : QPixmap();
}

QPixmap ImageList::Picture(const QString &key) const
{
    const qsizetype i = keys_.indexOf(key);
    return i >= 0 ? pictures_[i] : QPixmap();
}

void ImageList::Clear()
{
    pictures_.clear();
    keys_.clear();
}

} // namespace platform::forms
