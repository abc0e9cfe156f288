#include "control.h"

#include "form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyleHints>
#include <QWidget>
#include <cmath>

namespace platform::forms {

namespace {
const char *const kControlProperty = "forms_control";
}

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    return static_cast<double>(pixels) * kTwipsPerPixel;
}

QFont mapFont(const QString &name, double size, bool bold, bool italic)
{
    QString family = QStringLiteral("Liberation Sans");
    const QString n = name.trimmed().toLower();
    if (n.contains(QLatin1String("courier")) || n.contains(QLatin1String("mono")))
        family = QStringLiteral("Liberation Mono");
    else if (n.contains(QLatin1String("times")) || (n.contains(QLatin1String("serif")) && !n.contains(QLatin1String("sans"))))
        family = QStringLiteral("Liberation Serif");
    QFont f(family);
    // The old default size 8.25 is 8 points here; other sizes are kept.
    double pt = size <= 0 ? 8.0 : size;
    if (std::abs(pt - 8.25) < 0.01)
        pt = 8.0;
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont defaultFont()
{
    return mapFont(QStringLiteral("MS Sans Serif"), 8.25);
}

QColor systemColor(int which)
{
    const QPalette p = QApplication::palette();
    switch (which) {
    case vbWindowBackground: return p.color(QPalette::Base);
    case vbWindowText:
    case vbMenuText: return p.color(QPalette::Text);
    case vbButtonFace:
    case vbMenuBar:
    case vbScrollBars: return p.color(QPalette::Button);
    case vbButtonText: return p.color(QPalette::ButtonText);
    case vbButtonShadow: return p.color(QPalette::Dark);
    case vbHighlight: return p.color(QPalette::Highlight);
    case vbHighlightText: return p.color(QPalette::HighlightedText);
    case vbGrayText: return p.color(QPalette::Disabled, QPalette::Text);
    case vbInfoBackground: return p.color(QPalette::ToolTipBase);
    case vbInfoText: return p.color(QPalette::ToolTipText);
    case vbActiveTitleBar: return QColor(0x0a, 0x24, 0x6a);
    case vbTitleBarText: return Qt::white;
    case vbInactiveTitleBar: return QColor(0x80, 0x80, 0x80);
    case vbActiveBorder:
    case vbInactiveBorder: return QColor(0xd4, 0xd0, 0xc8);
    case vbApplicationWorkspace: return QColor(0x80, 0x80, 0x80);
    case vbWindowFrame: return Qt::black;
    case vbDesktop: return QColor(0x3a, 0x6e, 0xa5);
    default: return p.color(QPalette::Window);
    }
}

int vbShift(int m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

int vbButton(int b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

namespace {
struct KeyPair {
    int qt;
    int vb;
};
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn}, {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu}, {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape}, {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown}, {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp}, {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown}, {Qt::Key_Insert, vbKeyInsert}, {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_NumLock, vbKeyNumlock}, {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, 187},
    {Qt::Key_Minus, 189}, {Qt::Key_Comma, 188}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 191},
};
} // namespace

int vbKeyCode(const QKeyEvent &e)
{
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (keypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return vbKeyNumpad0 + (k - Qt::Key_0);
        if (k == Qt::Key_Plus)
            return vbKeyAdd;
        if (k == Qt::Key_Minus)
            return vbKeySubtract;
        if (k == Qt::Key_Slash)
            return vbKeyDivide;
        if (k == Qt::Key_Period || k == Qt::Key_Comma)
            return vbKeyDecimal;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return vbKey0 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return vbKeyF1 + (k - Qt::Key_F1);
    for (const KeyPair &p : kKeys)
        if (p.qt == k)
            return p.vb;
    return 0;
}

int qtKeyFromVb(int code)
{
    if (code >= vbKeyA && code < vbKeyA + 26)
        return Qt::Key_A + (code - vbKeyA);
    if (code >= vbKey0 && code < vbKey0 + 10)
        return Qt::Key_0 + (code - vbKey0);
    if (code >= vbKeyF1 && code <= vbKeyF12)
        return Qt::Key_F1 + (code - vbKeyF1);
    for (const KeyPair &p : kKeys)
        if (p.vb == code)
            return p.qt;
    return 0;
}

// ---- the bridge: Qt's events on the control's widgets -------------------------------

class ControlBridge : public QObject {
public:
    explicit ControlBridge(Control *c) : QObject(nullptr), control_(c) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        return control_->handleEvent(static_cast<QWidget *>(o), e);
    }

private:
    Control *control_;
};

// ---- focus: Validate, LostFocus, GotFocus --------------------------------------------

class FocusTracker : public QObject {
public:
    static FocusTracker &instance()
    {
        static FocusTracker *t = [] {
            auto *tr = new FocusTracker;
            QObject::connect(qApp, &QApplication::focusChanged, tr, &FocusTracker::changed);
            return tr;
        }();
        return *t;
    }

    void changed(QWidget *old, QWidget *now)
    {
        (void)old;
        if (guard_ || held_ || !now)
            return;
        // A message box, a menu, another program's window or a window's frame: the
        // control that had the focus keeps it as far as the events go.
        if (Control *b = live(Control::fromWidget(now)))
            moveTo(b);
    }

    // The events of the focus going to b. Each window keeps its own control with the
    // focus: going to another window and back gives no focus events (the windows get
    // Deactivate and Activate), as the old forms did.
    void moveTo(Control *b)
    {
        Form *bf = b->form();
        if (!bf)
            return;
        Control *a = live(bf->activeControl_);
        if (a == b)
            return;
        if (a) {
            if (b->causesValidation_ && a->Validate) {
                bool cancel = false;
                a->Validate(cancel);
                if (cancel) {
                    guard_ = true;
                    if (QWidget *w = live(bf->activeControl_) ? a->focusWidget() : nullptr)
                        w->setFocus(Qt::OtherFocusReason);
                    guard_ = false;
                    return;
                }
            }
            bf->activeControl_ = nullptr;
            if (a->LostFocus)
                a->LostFocus();
        }
        // The handlers may have moved the focus on or closed the window.
        if (!live(Control::fromWidget(QApplication::focusWidget())) && QApplication::focusWidget())
            return;
        if (Control *now = live(Control::fromWidget(QApplication::focusWidget())); now && now != b)
            return;
        if (bf->unloaded_)
            return;
        bf->activeControl_ = b;
        if (b->GotFocus)
            b->GotFocus();
    }

    // A control of a window that is going gets no more events.
    static Control *live(Control *c)
    {
        if (!c)
            return nullptr;
        Form *f = c->form();
        return f && (f->unloaded_) ? nullptr : c;
    }

    void hold() { ++held_; }
    // After a window was shown and activated: its focused control gets GotFocus.
    void release(Form *f)
    {
        if (--held_ > 0 || !f)
            return;
        Control *b = live(Control::fromWidget(QApplication::focusWidget()));
        if (b && b->form() == f)
            moveTo(b);
    }

private:
    bool guard_ = false;
    int held_ = 0;
};

namespace detail {
void holdFocusEvents()
{
    FocusTracker::instance().hold();
}
void releaseFocusEvents(Form *f)
{
    FocusTracker::instance().release(f);
}
} // namespace detail

// ---- Control --------------------------------------------------------------------------

Control::Control(Container &parent, const QString &name, int index)
    : container_(&parent), name_(name), index_(index)
{
    FocusTracker::instance();
    if (Form *f = form())
        f->registerControl(this);
}

Control::~Control()
{
    if (Form *f = form())
        f->unregisterControl(this);
    if (widget_) {
        widget_->setProperty(kControlProperty, QVariant());
        delete widget_.data();
    }
    delete bridge_;
}

Control *Control::fromWidget(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property(kControlProperty);
        if (v.isValid())
            return reinterpret_cast<Control *>(v.value<quintptr>());
        if (p->isWindow())
            break;
    }
    return nullptr;
}

void Control::attach(QWidget *w)
{
    widget_ = w;
    if (w->parentWidget() != container_->clientWidget())
        w->setParent(container_->clientWidget());
    w->setProperty(kControlProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    w->setFont(defaultFont());
    bridge(w);
    applyGeometry();
    w->setVisible(visible_);
    w->setEnabled(enabled_);
    if (Form *f = form())
        f->tabsChanged();
}

void Control::bridge(QWidget *w)
{
    if (!bridge_)
        bridge_ = new ControlBridge(this);
    w->installEventFilter(bridge_);
    w->setMouseTracking(true);
}

void Control::setEnabled(bool on)
{
    enabled_ = on;
    if (widget_)
        widget_->setEnabled(on);
}

void Control::setVisible(bool on)
{
    visible_ = on;
    if (widget_)
        widget_->setVisible(on);
}

void Control::setTabIndex(int i)
{
    if (Form *f = form()) {
        // Shift the others so that the indexes stay a sequence, as the old forms did.
        const int old = tabIndex_;
        for (Control *c : f->controls()) {
            if (c == this)
                continue;
            if (old < i && c->tabIndex_ > old && c->tabIndex_ <= i)
                --c->tabIndex_;
            else if (old > i && c->tabIndex_ >= i && c->tabIndex_ < old)
                ++c->tabIndex_;
        }
        tabIndex_ = i;
        f->tabsChanged();
    } else {
        tabIndex_ = i;
    }
}

void Control::setTabStop(bool on)
{
    tabStop_ = on;
    if (QWidget *w = focusWidget()) {
        if (!on)
            w->setFocusPolicy(Qt::ClickFocus);
        else if (w->focusPolicy() == Qt::ClickFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
}

void Control::setToolTipText(const QString &t)
{
    toolTip_ = t;
    if (widget_)
        widget_->setToolTip(t);
}

void Control::Move(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    applyGeometry();
}

void Control::applyGeometry()
{
    if (!widget_)
        return;
    widget_->setGeometry(twipsToPixels(left_), twipsToPixels(top_), twipsToPixels(width_), twipsToPixels(height_));
}

QFont Control::Font() const
{
    return widget_ ? widget_->font() : defaultFont();
}

void Control::setFont(const QFont &f)
{
    if (widget_)
        widget_->setFont(f);
}

void Control::setFontName(const QString &name)
{
    QFont f = mapFont(name, Font().pointSizeF(), Font().bold(), Font().italic());
    setFont(f);
}

void Control::setFontSize(double size)
{
    QFont f = Font();
    f.setPointSizeF(std::abs(size - 8.25) < 0.01 ? 8.0 : size);
    setFont(f);
}

void Control::setFontBold(bool on)
{
    QFont f = Font();
    f.setBold(on);
    setFont(f);
}

void Control::setForeColor(const QColor &c)
{
    foreColor_ = c;
    applyColors();
}

void Control::setBackColor(const QColor &c)
{
    backColor_ = c;
    applyColors();
}

void Control::applyColors()
{
    if (!widget_)
        return;
    QPalette p = widget_->palette();
    if (foreColor_.isValid()) {
        p.setColor(QPalette::WindowText, foreColor_);
        p.setColor(QPalette::Text, foreColor_);
        p.setColor(QPalette::ButtonText, foreColor_);
    }
    if (backColor_.isValid()) {
        p.setColor(QPalette::Window, backColor_);
        p.setColor(QPalette::Base, backColor_);
        p.setColor(QPalette::Button, backColor_);
        widget_->setAutoFillBackground(true);
    }
    widget_->setPalette(p);
}

void Control::SetFocus()
{
    if (!canFocus())
        return;
    if (QWidget *w = focusWidget()) {
        if (QWidget *top = w->window(); top && top->isVisible() && !top->isActiveWindow()
            && QGuiApplication::platformName() == QLatin1String("offscreen"))
            QApplication::setActiveWindow(top);
        w->setFocus(Qt::OtherFocusReason);
    }
}

bool Control::hasFocus() const
{
    QWidget *f = QApplication::focusWidget();
    return f && fromWidget(f) == this;
}

void Control::ZOrder(int position)
{
    if (!widget_)
        return;
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

void Control::Refresh()
{
    if (widget_)
        widget_->repaint();
}

void Control::copyPropertiesFrom(const Control &o)
{
    tag_ = o.tag_;
    setToolTipText(o.toolTip_);
    setEnabled(o.enabled_);
    tabStop_ = o.tabStop_;
    causesValidation_ = o.causesValidation_;
    foreColor_ = o.foreColor_;
    backColor_ = o.backColor_;
    applyColors();
    if (widget_ && o.widget_)
        widget_->setFont(o.widget_->font());
    Move(o.left_, o.top_, o.width_, o.height_);
}

void Control::rewriteTexts(const TextRewriter &fn)
{
    if (toolTip_.isEmpty())
        return;
    TextItem t{name_, index_, tag_, TextRole::ToolTip, -1, toolTip_};
    fn(t);
    if (t.text != toolTip_)
        setToolTipText(t.text);
}

bool Control::canFocus() const
{
    QWidget *w = focusWidget();
    return w && enabled_ && visible_ && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

// ---- keys ------------------------------------------------------------------------------

bool Control::raiseKeyDown(int &keyCode, int shift)
{
    Form *f = form();
    if (f && f->keyPreview_) {
        f->previewKeyDown(keyCode, shift);
        if (keyCode == 0)
            return false;
    }
    if (KeyDown)
        KeyDown(keyCode, shift);
    return keyCode != 0;
}

bool Control::raiseKeyPress(int &keyAscii)
{
    Form *f = form();
    if (f && f->keyPreview_) {
        f->previewKeyPress(keyAscii);
        if (keyAscii == 0)
            return false;
    }
    if (KeyPress)
        KeyPress(keyAscii);
    return keyAscii != 0;
}

void Control::raiseKeyUp(int &keyCode, int shift)
{
    Form *f = form();
    if (f && f->keyPreview_) {
        f->previewKeyUp(keyCode, shift);
        if (keyCode == 0)
            return;
    }
    if (KeyUp)
        KeyUp(keyCode, shift);
}

namespace {
// The character code a key gives to KeyPress, 0 for none.
int keyAsciiOf(const QKeyEvent &e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString t = e.text();
    if (t.isEmpty())
        return 0;
    const char16_t c = t.at(0).unicode();
    if (c == 127)
        return 0;  // Delete is no character
    if (c < 32 && !(e.modifiers() & Qt::ControlModifier))
        return 0;
    return c;
}
} // namespace

bool Control::handleKeyPress(QWidget *watched, QKeyEvent *e)
{
    if (resentKey_)
        return false;
    Form *f = form();
    const int shift = vbShift(e->modifiers() & ~Qt::KeypadModifier);
    int code = vbKeyCode(*e);
    if (code == vbKeyTab)
        return TabKey && TabKey((shift & vbShiftMask) != 0);  // else it moves the focus, no key events
    if (f && (shift & (vbCtrlMask | vbAltMask)) == 0) {
        if (code == vbKeyReturn && enterGoesToDefault() && f->pressDefault(this))
            return true;
        if (code == vbKeyEscape && f->pressCancel())
            return true;
    }
    QPointer<QWidget> guard(watched);
    const int originalCode = code;
    const bool keyKept = raiseKeyDown(code, shift);
    if (!guard)
        return true;
    const int ascii0 = keyAsciiOf(*e);
    int ascii = ascii0;
    if (ascii) {
        raiseKeyPress(ascii);
        if (!guard)
            return true;
    }
    if (keyKept && ascii == ascii0 && code == originalCode)
        return false;  // the widget takes the key as it came
    if (ascii == 0 && !(keyKept && ascii0 == 0))
        return true;  // dropped
    if (!keyKept && ascii == 0)
        return true;
    // Re-send the key with the character (and key code) the handlers left.
    QString text;
    int qtKey = e->key();
    if (ascii) {
        text = QString(QChar(static_cast<char16_t>(ascii)));
        if (ascii != ascii0 || !keyKept) {
            if (ascii == 13)
                qtKey = Qt::Key_Return;
            else if (ascii == 8)
                qtKey = Qt::Key_Backspace;
            else if (ascii == 27)
                qtKey = Qt::Key_Escape;
            else
                qtKey = Qt::Key_unknown;
        }
    }
    QKeyEvent again(QEvent::KeyPress, qtKey, e->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier), text);
    ++resentKey_;
    QCoreApplication::sendEvent(watched, &again);
    if (guard)
        --resentKey_;
    return true;
}

bool Control::handleMouse(QWidget *watched, QMouseEvent *e)
{
    QWidget *w = widget_;
    if (!w)
        return false;
    const QPointF p = watched == w ? e->position() : QPointF(watched->mapTo(w, e->position().toPoint()));
    const double x = scaleX(p.x());
    const double y = scaleY(p.y());
    const int shift = vbShift(e->modifiers());
    QPointer<QWidget> guard(watched);
    if (pendingDown_.pending && e->type() != QEvent::MouseButtonDblClick) {
        pendingDown_.pending = false;
        if (MouseDown)
            MouseDown(pendingDown_.button, pendingDown_.shift, pendingDown_.x, pendingDown_.y);
        if (!guard)
            return true;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        pressed_ = true;
        dblClicked_ = false;
        // A second press soon after the first one is the start of a double click,
        // whose old order has no MouseDown: it waits for the toolkit's DblClick.
        const bool second = pressClock_.isValid() && lastPressButton_ == static_cast<int>(e->button())
                            && pressClock_.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
        pressClock_.start();
        lastPressButton_ = static_cast<int>(e->button());
        if (second) {
            pendingDown_ = {true, vbButton(e->button()), shift, x, y};
            break;
        }
        if (MouseDown)
            MouseDown(vbButton(e->button()), shift, x, y);
        break;
    }
    case QEvent::MouseButtonDblClick:
        dblClicked_ = true;
        pressed_ = false;
        pendingDown_.pending = false;
        pressClock_.invalidate();
        if (DblClick)
            DblClick();
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = pressed_ && !dblClicked_ && clickOnMouseUp() && e->button() == Qt::LeftButton
                           && w->rect().contains(p.toPoint());
        pressed_ = false;
        dblClicked_ = false;
        if (MouseUp)
            MouseUp(vbButton(e->button()), shift, x, y);
        if (guard && click && Click)
            Click();
        break;
    }
    case QEvent::MouseMove: {
        int b = 0;
        if (e->buttons() & Qt::LeftButton)
            b |= vbLeftButton;
        if (e->buttons() & Qt::RightButton)
            b |= vbRightButton;
        if (e->buttons() & Qt::MiddleButton)
            b |= vbMiddleButton;
        if (MouseMove)
            MouseMove(b, shift, x, y);
        break;
    }
    default: break;
    }
    return !guard;
}

bool Control::handleEvent(QWidget *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        return handleKeyPress(watched, static_cast<QKeyEvent *>(e));
    case QEvent::KeyRelease: {
        if (resentKey_)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->isAutoRepeat())
            return false;
        int code = vbKeyCode(*k);
        if (code == vbKeyTab)
            return false;
        raiseKeyUp(code, vbShift(k->modifiers() & ~Qt::KeypadModifier));
        return code == 0;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return handleMouse(watched, static_cast<QMouseEvent *>(e));
    default:
        return false;
    }
}

} // namespace platform::forms
