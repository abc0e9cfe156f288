#include "form.h"

#include "controls.h"
#include "modaldriver.h"
#include "notice.h"
#include "overview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <set>

namespace platform::forms {

namespace detail {
void holdFocusEvents();
void releaseFocusEvents(Form *f);
} // namespace detail

namespace {
QPointer<QMdiArea> gMdiArea;
std::vector<Form *> gLoaded;
Form *gActive = nullptr;
// The windows that go at a click elsewhere (notice.h).
std::set<const Form *> gGoesAtClickElsewhere;

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void connectArea(QMdiArea *area);
} // namespace

// The widget of a window's client area; it reports closing, resizing and activation.
class FormWidget : public QWidget {
public:
    explicit FormWidget(Form *f) : QWidget(nullptr), form_(f)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setFont(defaultFont());
        setAutoFillBackground(true);
    }

    // The widget can go with a parent (the frame closing takes its children along): the
    // window then counts as unloaded, so it is never shown or listed without its widget.
    ~FormWidget() override
    {
        Form *f = alive_.data();
        if (!f || f->unloaded_)
            return;
        f->unloaded_ = true;
        gLoaded.erase(std::remove(gLoaded.begin(), gLoaded.end(), f), gLoaded.end());
        if (gActive == f)
            gActive = nullptr;
    }

    Form *form() const { return form_; }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (form_->inUnload_ || form_->unloaded_) {
            e->accept();
            return;
        }
        e->ignore();
        // The close box: the window decides, and goes only when nobody cancelled.
        form_->Unload(vbFormControlMenu);
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        form_->takeSize(e->size());
        if (form_->resizeReady_ && !form_->unloaded_)
            form_->raiseResize();
    }

    void changeEvent(QEvent *e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isWindow() && isActiveWindow() && form_->loaded_
            && !form_->unloaded_ && form_->resizeReady_)
            form_->raiseActivate();
    }

    void moveEvent(QMoveEvent *e) override
    {
        QWidget::moveEvent(e);
        if (isWindow()) {
            const QPoint p = geometry().topLeft();
            if (twipsToPixels(form_->left_) != p.x())
                form_->left_ = pixelsToTwips(p.x());
            if (twipsToPixels(form_->top_) != p.y())
                form_->top_ = pixelsToTwips(p.y());
        }
    }

    // Keys reach the window itself only when no control has the focus.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!hasFocus()) {
            QWidget::keyPressEvent(e);
            return;
        }
        int code = vbKeyCode(*e);
        form_->Form_KeyDown(code, vbShift(e->modifiers()));
        if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32) {
            int ascii = e->text().at(0).unicode();
            form_->Form_KeyPress(ascii);
        }
    }

    void keyReleaseEvent(QKeyEvent *e) override
    {
        if (!hasFocus() || e->isAutoRepeat()) {
            QWidget::keyReleaseEvent(e);
            return;
        }
        int code = vbKeyCode(*e);
        form_->Form_KeyUp(code, vbShift(e->modifiers()));
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        form_->Form_MouseDown(vbButton(e->button()), vbShift(e->modifiers()), pixelsToTwips(e->position().x()),
                              pixelsToTwips(e->position().y()));
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QPointer<FormWidget> guard(this);
        form_->Form_MouseUp(vbButton(e->button()), vbShift(e->modifiers()), pixelsToTwips(e->position().x()),
                            pixelsToTwips(e->position().y()));
        if (guard && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            form_->Form_Click();
    }

private:
    Form *form_;
    QPointer<Form> alive_{form_};
};

namespace {
void connectArea(QMdiArea *area)
{
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow *sub) {
        if (!sub)
            return;
        auto *fw = dynamic_cast<FormWidget *>(sub->widget());
        if (fw && fw->form()->isLoaded() && !fw->form()->isUnloaded())
            fw->form()->Show();  // brings it forward and raises Activate when it changes
    });
}
} // namespace

Form::Form(const QString &className) : name_(className), widget_(new FormWidget(this))
{
    setObjectName(className);
    applyGeometry();
}

Form::~Form()
{
    gGoesAtClickElsewhere.erase(this);
    gLoaded.erase(std::remove(gLoaded.begin(), gLoaded.end(), this), gLoaded.end());
    if (gActive == this)
        gActive = nullptr;
    unloaded_ = true;
    if (modalLoop_)
        static_cast<QEventLoop *>(modalLoop_)->quit();
    // A window standing over this one (a tip) goes first: its widget would go with ours.
    for (Form *f : std::vector<Form *>(gLoaded))
        if (f->widget_ && widget_ && f->widget_->parentWidget() == widget_) {
            f->widget_->setParent(nullptr);
            f->Unload();
        }
    // Controls of the derived window are gone; the widget tree goes with the window.
    if (subWindow_) {
        if (QMdiArea *a = subWindow_->mdiArea())
            a->removeSubWindow(subWindow_);
        subWindow_->setWidget(nullptr);
        delete subWindow_.data();
    }
    delete widget_.data();
}

QWidget *Form::clientWidget() const
{
    return widget_;
}

QWidget *Form::windowWidget() const
{
    if (subWindow_)
        return subWindow_;
    return widget_;
}

void Form::setMdiArea(QMdiArea *area)
{
    gMdiArea = area;
    if (area)
        connectArea(area);
}

QMdiArea *Form::mdiArea()
{
    return gMdiArea;
}

Form *Form::activeMdiChild()
{
    if (!gMdiArea)
        return nullptr;
    QMdiSubWindow *sub = gMdiArea->activeSubWindow();
    if (!sub)
        sub = gMdiArea->currentSubWindow();
    if (!sub)
        return nullptr;
    auto *fw = dynamic_cast<FormWidget *>(sub->widget());
    return fw && !fw->form()->isUnloaded() ? fw->form() : nullptr;
}

std::vector<Form *> Form::loadedForms()
{
    return gLoaded;
}

// ---- controls -------------------------------------------------------------------------

void Form::registerControl(Control *c)
{
    controls_.push_back(c);
    c->tabIndex_ = nextTabIndex_++;
}

void Form::unregisterControl(Control *c)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (activeControl_ == c)
        activeControl_ = nullptr;
    if (defaultButton_ == c)
        defaultButton_ = nullptr;
    if (cancelButton_ == c)
        cancelButton_ = nullptr;
}

Control *Form::findControl(const QString &name, int index) const
{
    // The length first, then the last character without regard to ASCII case: a save
    // asks for each of its fields among a hundred controls, many of one length and prefix.
    const qsizetype n = name.size();
    const auto folded = [](QChar c) { return c.unicode() < 0x80 ? char16_t(c.unicode() | 0x20) : c.unicode(); };
    for (Control *c : controls_) {
        const QString &own = c->Name();
        if (own.size() != n || c->Index() != index)
            continue;
        if (n > 0 && own.at(n - 1).unicode() < 0x80 && name.at(n - 1).unicode() < 0x80
            && folded(own.at(n - 1)) != folded(name.at(n - 1)))
            continue;
        if (own.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

void Form::tabsChanged()
{
    if (widget_ && widget_->isVisible())
        reorderTabs();
    else
        tabsDirty_ = true;
}

void Form::reorderTabs()
{
    tabsDirty_ = false;
    std::vector<Control *> order;
    for (Control *c : controls_)
        if (c->focusWidget() && c->focusWidget()->focusPolicy() != Qt::NoFocus)
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](const Control *a, const Control *b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->focusWidget(), order[i]->focusWidget());
}

bool Form::pressDefault(Control *from)
{
    (void)from;
    CommandButton *b = defaultButton_;
    if (!b || !b->canFocusOrClick())
        return false;
    b->keyboardClick();
    return true;
}

bool Form::pressCancel()
{
    CommandButton *b = cancelButton_;
    if (!b || !b->canFocusOrClick())
        return false;
    b->keyboardClick();
    return true;
}

// ---- properties ------------------------------------------------------------------------

void Form::setCaption(const QString &c)
{
    caption_ = c;
    widget_->setWindowTitle(c);
    if (subWindow_)
        subWindow_->setWindowTitle(c);
}

void Form::setEnabled(bool on)
{
    enabled_ = on;
    widget_->setEnabled(on);
}

bool Form::Visible() const
{
    QWidget *w = windowWidget();
    return w && w->isVisible() && (!subWindow_ || widget_->isVisible());
}

void Form::Move(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    if (left != 0 || top != 0)
        placed_ = true;
    width_ = std::max(width, 2.0 * borderTwips());
    height_ = std::max(height, 2.0 * borderTwips() + captionTwips());
    applyGeometry();
}

void Form::setClientSize(double scaleWidth, double scaleHeight)
{
    Move(left_, top_, scaleWidth + 2 * borderTwips(), scaleHeight + 2 * borderTwips() + captionTwips());
}

void Form::setMinimumClientSize(double scaleWidth, double scaleHeight)
{
    widget_->setMinimumSize(twipsToPixels(scaleWidth), twipsToPixels(scaleHeight));
    holdFrameMinimum();
    takeSize(widget_->size());
}

void Form::holdFrameMinimum()
{
    // A frame child is never smaller than its client area's minimum in its frame: else
    // a size set by code cuts the client area, and a drag of the left border past the
    // minimum slides the window along. A fixed border is not dragged, and its size
    // set by code is the size it has.
    if (!subWindow_ || !widget_)
        return;
    const QMargins m = subWindow_->contentsMargins();
    const QSize least = fixedBorder_ ? QSize(0, 0) : widget_->minimumSize();
    subWindow_->setMinimumSize(least.isNull() ? least : least + QSize(m.left() + m.right(), m.top() + m.bottom()));
}

void Form::takeSize(const QSize &client)
{
    // Twips as written while the pixels agree; else the size the window has.
    if (client.width() != twipsToPixels(ScaleWidth()))
        width_ = pixelsToTwips(client.width()) + 2 * borderTwips();
    if (client.height() != twipsToPixels(ScaleHeight()))
        height_ = pixelsToTwips(client.height()) + 2 * borderTwips() + captionTwips();
}

void Form::applyGeometry()
{
    const QSize client(twipsToPixels(ScaleWidth()), twipsToPixels(ScaleHeight()));
    const QPoint pos(twipsToPixels(left_), twipsToPixels(top_));
    if (subWindow_) {
        const QSize frame = subWindow_->size() - widget_->size();
        // The frame first: the inside grown within the old frame placed its controls
        // under the old border, whose strip then stayed drawn over them.
        subWindow_->setGeometry(QRect(pos, client + frame));
        widget_->resize(client);
    } else {
        widget_->resize(client);
        if (widget_->isWindow())
            widget_->move(pos);  // the outer frame's corner, as the old Left and Top
    }
    if (fixedBorder_)
        widget_->setFixedSize(client);
    // A size the window cannot take (below its minimum) is not the window's.
    takeSize(widget_->size());
}

int Form::WindowState() const
{
    QWidget *w = windowWidget();
    if (w->isMinimized())
        return vbMinimized;
    if (w->isMaximized())
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state)
{
    QWidget *w = windowWidget();
    if (state == vbMinimized)
        w->showMinimized();
    else if (state == vbMaximized)
        w->showMaximized();
    else if (w->isVisible())
        w->showNormal();
}

void Form::setFixedBorder(bool on)
{
    fixedBorder_ = on;
    if (on) {
        widget_->setFixedSize(twipsToPixels(ScaleWidth()), twipsToPixels(ScaleHeight()));
    } else {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    holdFrameMinimum();
}

QColor Form::BackColor() const
{
    return widget_->palette().color(QPalette::Window);
}

void Form::setBackColor(const QColor &c)
{
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, c);
    widget_->setPalette(p);
}

// ---- life cycle -------------------------------------------------------------------------

void Form::Load()
{
    if (loaded_ || unloaded_)
        return;
    loaded_ = true;
    gLoaded.push_back(this);
    Form_Load();
}

void Form::raiseResize()
{
    Form_Resize();
}

void Form::raiseActivate()
{
    if (gActive == this || unloaded_)
        return;
    Form *prev = gActive;
    gActive = this;
    if (prev && !prev->unloaded_)
        prev->Form_Deactivate();
    if (gActive == this && !unloaded_)
        Form_Activate();
}

void Form::raiseDeactivate()
{
    if (gActive != this)
        return;
    gActive = nullptr;
    Form_Deactivate();
}

void Form::centreOn(QWidget *owner)
{
    if (placed_ || shownOnce_)
        return;
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const bool overOwner = owner && owner->isVisible();
    const QRect area = overOwner ? owner->frameGeometry() : avail;
    QSize outer(twipsToPixels(width_), twipsToPixels(height_));
    if (overOwner && !borderless_) {
        // The window manager frames this window as it framed the owner.
        const QSize client(twipsToPixels(ScaleWidth()), twipsToPixels(ScaleHeight()));
        outer = client + (owner->frameGeometry().size() - owner->geometry().size());
    }
    QPoint pos = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // Whole on the screen where it fits, its title bar always.
    pos.setX(std::max(avail.left(), std::min(pos.x(), avail.right() + 1 - outer.width())));
    pos.setY(std::max(avail.top(), std::min(pos.y(), avail.bottom() + 1 - outer.height())));
    left_ = pixelsToTwips(pos.x());
    top_ = pixelsToTwips(pos.y());
    applyGeometry();
}

namespace {
// A child window larger than the main window's area: the frame grows so that the
// child's designed size fits, as far as the screen allows, and stays on the screen.
// Beyond, the area scrolls; but an overview that may be resized is made as large as
// the area leaves room for: its list scrolls in its own grid, which leaves out a column
// it cannot show whole, where the area's edge would cut it.
void growFrameFor(QMdiArea *area, QMdiSubWindow *sub, bool fits)
{
    QWidget *frame = area->window();
    if (!frame || frame == area || !frame->isVisible())
        return;
    const QRect need = sub->geometry();
    QSize room = area->contentsRect().size();
    const int dx = std::max(0, need.right() + 1 - room.width());
    const int dy = std::max(0, need.bottom() + 1 - room.height());
    if (!dx && !dy)
        return;
    QScreen *screen = frame->screen();
    if (screen && !(frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QRect avail = screen->availableGeometry();
        const QRect outer = frame->frameGeometry();
        const QSize deco = outer.size() - frame->size();
        const int w = std::max(frame->width(), std::min(frame->width() + dx, avail.width() - deco.width()));
        const int h = std::max(frame->height(), std::min(frame->height() + dy, avail.height() - deco.height()));
        if (w != frame->width() || h != frame->height()) {
            // The area takes what the frame grows by once the frame lays it out again.
            room += QSize(w - frame->width(), h - frame->height());
            frame->resize(w, h);
            QPoint at = outer.topLeft();
            at.setX(std::max(avail.left(), std::min(at.x(), avail.right() + 1 - (w + deco.width()))));
            at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() + 1 - (h + deco.height()))));
            if (at != outer.topLeft())
                frame->move(at);
        }
    }
    if (!fits || (need.right() + 1 <= room.width() && need.bottom() + 1 <= room.height()))
        return;
    QRect fit = need;
    fit.moveLeft(std::max(0, std::min(need.left(), room.width() - need.width())));
    fit.moveTop(std::max(0, std::min(need.top(), room.height() - need.height())));
    fit.setWidth(std::min(need.width(), room.width() - fit.left()));
    fit.setHeight(std::min(need.height(), room.height() - fit.top()));
    sub->setGeometry(fit);
}
} // namespace

namespace {
// While a notice that goes at a click elsewhere stands, the other windows of the
// program get no keys and no mouse; a press on one of them closes the notice, and
// once the notice's wait is over that press and its release reach the widget aimed
// at, so the user's click is not lost.
class ClickElsewhere : public QObject {
public:
    explicit ClickElsewhere(Form &notice) : notice_(&notice), window_(notice.windowWidget())
    {
        qApp->installEventFilter(this);
    }
    ~ClickElsewhere() override { qApp->removeEventFilter(this); }

    // The notice's wait is over: a click aimed elsewhere goes on now, and without a
    // press on its way the filter goes.
    void noticeGone()
    {
        standing_ = false;
        if (released_)
            replayLater();
        else if (!target_)
            deleteLater();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType() || done_)
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (window_ && (w == window_ || window_->isAncestorOf(w)))
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (target_ || !standing_)
                return bool(target_);
            const auto *m = static_cast<QMouseEvent *>(e);
            target_ = w;
            press_ = m->position();
            button_ = m->button();
            modifiers_ = m->modifiers();
            if (notice_ && notice_->Visible())
                notice_->Hide();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!target_)
                return standing_;
            const auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != button_ || released_)
                return true;
            released_ = true;
            release_ = m->position();
            if (!standing_)
                replayLater();
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return standing_ || target_;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return standing_;
        case QEvent::ShortcutOverride:
            // Accepted, a key is no shortcut; the key itself then stops above.
            if (standing_)
                e->accept();
            return standing_;
        default:
            return false;
        }
    }

private:
    // From the event loop, after the handler that showed the notice: the widget takes
    // the focus as a click gives it, then the press and the release.
    void replayLater()
    {
        done_ = true;
        QTimer::singleShot(0, this, [this] {
            QWidget *t = target_;
            if (t && t->isVisible() && t->isEnabled()) {
                if (t->focusPolicy() & Qt::ClickFocus)
                    t->setFocus(Qt::MouseFocusReason);
                if (QPointer<QWidget> alive = t) {
                    QMouseEvent press(QEvent::MouseButtonPress, press_, t->mapToGlobal(press_), button_, button_, modifiers_);
                    QCoreApplication::sendEvent(t, &press);
                    if (alive) {
                        QMouseEvent release(QEvent::MouseButtonRelease, release_, t->mapToGlobal(release_), button_,
                                            Qt::NoButton, modifiers_);
                        QCoreApplication::sendEvent(t, &release);
                    }
                }
            }
            deleteLater();
        });
    }

    QPointer<Form> notice_;
    QPointer<QWidget> window_;
    QPointer<QWidget> target_;
    QPointF press_, release_;
    Qt::MouseButton button_ = Qt::NoButton;
    Qt::KeyboardModifiers modifiers_;
    bool standing_ = true;
    bool released_ = false;
    bool done_ = false;
};
} // namespace

void setGoesAtClickElsewhere(Form &form, bool on)
{
    if (on)
        gGoesAtClickElsewhere.insert(&form);
    else
        gGoesAtClickElsewhere.erase(&form);
}

void Form::showNonModal()
{
    QPointer<Form> guard(this);
    if (mdiChild_ && gMdiArea) {
        if (!subWindow_) {
            subWindow_ = gMdiArea->addSubWindow(widget_);
            subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
            subWindow_->setWindowTitle(caption_);
            holdFrameMinimum();
            widget_->resize(twipsToPixels(ScaleWidth()), twipsToPixels(ScaleHeight()));
            subWindow_->adjustSize();
            applyGeometry();
            growFrameFor(gMdiArea, subWindow_, !fixedBorder_ && dynamic_cast<const OverviewWindow *>(this));
        }
        widget_->show();
        subWindow_->show();
        gMdiArea->setActiveSubWindow(subWindow_);
    } else if (!takesFocus_) {
        // A modal window of the layer owns it, so that the modal window does not block
        // it (it goes with that window); else it is a window of its own.
        QWidget *owner = dynamic_cast<FormWidget *>(QApplication::activeModalWidget());
        if (!widget_->isWindow() || widget_->parentWidget() != owner)
            widget_->setParent(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
        widget_->setAttribute(Qt::WA_ShowWithoutActivating);
        widget_->setAttribute(Qt::WA_QuitOnClose, false);  // it never keeps the program running
        widget_->setWindowTitle(caption_);
        applyGeometry();
        centreOn(owner ? owner : gMdiArea ? gMdiArea->window() : nullptr);
        widget_->show();
    } else {
        if (borderless_) {
            if (!widget_->isWindow() || !widget_->windowFlags().testFlag(Qt::FramelessWindowHint))
                widget_->setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        } else if (!widget_->isWindow() || toolWindow_)
            widget_->setParent(nullptr, toolWindow_ ? Qt::Tool : Qt::Window);
        widget_->setWindowTitle(caption_);
        applyGeometry();
        centreOn(gMdiArea ? gMdiArea->window() : nullptr);
        widget_->show();
        if (!offscreen())
            widget_->raise();
        if (offscreen())
            QApplication::setActiveWindow(widget_);
        else
            widget_->activateWindow();
    }
}

void Form::Show(int modal)
{
    if (unloaded_)
        return;
    QPointer<Form> guard(this);
    Load();
    if (!guard || unloaded_)
        return;
    if (modal == vbModal) {
        runModal();
        return;
    }
    if (tabsDirty_)
        reorderTabs();
    // The focused control's GotFocus comes after Activate.
    detail::holdFocusEvents();
    showNonModal();
    if (guard && !unloaded_ && !shownOnce_) {
        shownOnce_ = true;
        resizeReady_ = true;
        raiseResize();
    }
    // A window that takes no focus never becomes the active one.
    if (guard && !unloaded_ && takesFocus_)
        raiseActivate();
    detail::releaseFocusEvents(guard && !unloaded_ && takesFocus_ ? this : nullptr);
}

void Form::runModal()
{
    QPointer<Form> guard(this);
    QPointer<Form> previous(gActive);
    ++modalDepth_;
    // A dialog of its own over the main window.
    QWidget *owner = gMdiArea ? gMdiArea->window() : nullptr;
    if (subWindow_) {
        subWindow_->setWidget(nullptr);
        delete subWindow_.data();
    }
    if (tabsDirty_)
        reorderTabs();
    // Over the window it was opened from: a dialog of its own, else the main window.
    QWidget *under = owner;
    if (previous && previous != guard && previous->widget_ && previous->widget_->isWindow() &&
        previous->widget_->isVisible())
        under = previous->widget_;
    // A notice that lets a click elsewhere through is not modal to the system: it
    // belongs to the window under it, which a modal window over it would block.
    const bool goesAtClickElsewhere = gGoesAtClickElsewhere.count(this) != 0;
    widget_->setParent(goesAtClickElsewhere ? under : owner,
                       toolWindow_ ? (Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) : Qt::Dialog);
    widget_->setWindowModality(goesAtClickElsewhere ? Qt::NonModal : Qt::ApplicationModal);
    widget_->setWindowTitle(caption_);
    applyGeometry();
    centreOn(under);
    QPointer<ClickElsewhere> elsewhere = goesAtClickElsewhere ? new ClickElsewhere(*this) : nullptr;
    detail::holdFocusEvents();
    widget_->show();
    if (offscreen())
        QApplication::setActiveWindow(widget_);
    else
        widget_->activateWindow();
    if (guard && !unloaded_ && !shownOnce_) {
        shownOnce_ = true;
        resizeReady_ = true;
        raiseResize();
    }
    if (guard && !unloaded_)
        raiseActivate();
    detail::releaseFocusEvents(guard && !unloaded_ ? this : nullptr);
    if (guard && !unloaded_ && widget_->isVisible()) {
        if (ModalDriver::active()) {
            ModalDriver::drive(*this);
            if (guard && !unloaded_ && widget_->isVisible())
                Hide();
        } else {
            QEventLoop loop;
            modalLoop_ = &loop;
            loop.exec(QEventLoop::DialogExec);
            if (guard)
                modalLoop_ = nullptr;
        }
    }
    if (elsewhere)
        elsewhere->noticeGone();
    if (guard) {
        --modalDepth_;
        if (widget_ && !widget_->isVisible())
            widget_->setWindowModality(Qt::NonModal);  // a later Show without vbModal is not modal
    }
    // The window under it is the active one again.
    if (previous && previous != guard && !previous->unloaded_)
        previous->raiseActivate();
}

void Form::Hide()
{
    // A tip standing over this window goes with it; it would become the active window.
    for (Form *f : std::vector<Form *>(gLoaded))
        if (f != this && f->widget_ && widget_ && f->widget_->parentWidget() == widget_)
            f->Unload();
    QWidget *w = windowWidget();
    if (w)
        w->hide();
    if (subWindow_)
        widget_->hide();
    if (gActive == this)
        raiseDeactivate();
    if (modalLoop_)
        static_cast<QEventLoop *>(modalLoop_)->quit();
}

bool Form::queryClose(int mode)
{
    QPointer<Form> guard(this);
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (!guard)
        return false;
    if (cancel)
        return false;
    cancel = 0;
    Form_Unload(cancel);
    if (!guard)
        return false;
    return cancel == 0;
}

bool Form::Unload(int unloadMode)
{
    if (unloaded_ || inUnload_)
        return unloaded_;
    if (!loaded_) {
        // Never loaded: nothing to ask, it just goes.
        unloaded_ = true;
        deleteLater();
        return true;
    }
    inUnload_ = true;
    QPointer<Form> guard(this);
    const bool go = queryClose(unloadMode);
    if (!guard)
        return true;
    inUnload_ = false;
    if (!go)
        return false;
    finishUnload();
    return true;
}

void Form::finishUnload()
{
    unloaded_ = true;
    inUnload_ = true;
    gLoaded.erase(std::remove(gLoaded.begin(), gLoaded.end(), this), gLoaded.end());
    for (Form *f : std::vector<Form *>(gLoaded))
        if (f->widget_ && widget_ && f->widget_->parentWidget() == widget_)
            f->Unload();
    if (QWidget *fw = QApplication::focusWidget(); fw && (fw == widget_ || widget_->isAncestorOf(fw)))
        fw->clearFocus();
    if (gActive == this)
        gActive = nullptr;
    QWidget *w = windowWidget();
    if (w)
        w->hide();
    if (modalLoop_)
        static_cast<QEventLoop *>(modalLoop_)->quit();
    deleteLater();
}

namespace {
int gMousePointer = vbDefault;
} // namespace

void SendKey(int keyCode, int shift)
{
    const int key = qtKeyFromVb(keyCode);
    if (!key)
        return;
    Qt::KeyboardModifiers mods;
    if (shift & vbShiftMask)
        mods |= Qt::ShiftModifier;
    if (shift & vbCtrlMask)
        mods |= Qt::ControlModifier;
    if (shift & vbAltMask)
        mods |= Qt::AltModifier;
    const int qtKey = key == Qt::Key_Tab && (shift & vbShiftMask) ? int(Qt::Key_Backtab) : key;
    QString text;
    if (key == Qt::Key_Return)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Space)
        text = QStringLiteral(" ");
    else if (key >= Qt::Key_A && key <= Qt::Key_Z && !(shift & (vbCtrlMask | vbAltMask)))
        text = QChar(shift & vbShiftMask ? key : key + 32);
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        text = QChar(key);
    QTimer::singleShot(0, qApp, [qtKey, mods, text] {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(target, &press);
        if (!guard)
            return;
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(target, &release);
    });
}

double screenWidthTwips()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().width()) : 0;
}

double screenHeightTwips()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().height()) : 0;
}

void setMousePointer(int pointer)
{
    if (pointer == gMousePointer)
        return;
    if (gMousePointer != vbDefault)
        QApplication::restoreOverrideCursor();
    gMousePointer = pointer;
    if (pointer == vbHourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer == vbIbeam)
        QApplication::setOverrideCursor(Qt::IBeamCursor);
    else if (pointer == vbArrow)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    else
        gMousePointer = vbDefault;
}

int mousePointer()
{
    return gMousePointer;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Outside any event loop (tests, start-up) unloaded windows go now; inside one
    // they go when control returns to it, never under a running handler.
    if (QThread::currentThread()->loopLevel() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace platform::forms
