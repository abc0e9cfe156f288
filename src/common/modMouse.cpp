#include "modMouse.h"

#include "modMain.h"

#include "platform/core/vberror.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/overview.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

using namespace platform::forms;

namespace modMouse {

namespace {

struct Hook {
    QPointer<Form> window;
    quint8 mode = 0;
    int pending = 0;  // wheel delta not yet a whole notch (touchpads send small steps)
} gHook;

bool isInside(const QWidget *w, const QWidget *ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// The controls that the wheel must not move by itself.
bool wheelProof(const Control *c) { return dynamic_cast<const FlexGrid *>(c) || dynamic_cast<const ScrollBar *>(c); }

// The controls that scroll by themselves where the old ones did too.
bool scrollsItself(const Control *c)
{
    if (auto *t = dynamic_cast<const TextBox *>(c))
        return t->MultiLine();
    return dynamic_cast<const ListBox *>(c) || dynamic_cast<const ComboBox *>(c);
}

class WheelFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        auto *target = static_cast<QWidget *>(watched);
        auto *wheel = static_cast<QWheelEvent *>(e);
        const Control *control = Control::fromWidget(target);
        Form *hooked = gHook.window;
        if (hooked && modMain::gWheelScrollsForm && hooked->windowWidget() &&
            isInside(target, hooked->windowWidget()) && !scrollsItself(control)) {
            const int dy = wheel->angleDelta().y();
            if (dy != 0) {
                gHook.pending += dy;
                while (std::abs(gHook.pending) >= 120) {
                    const int notch = gHook.pending > 0 ? 120 : -120;
                    gHook.pending -= notch;
                    if (gHook.mode == ScrollBarMode)
                        ScrollBarByWheel(notch);
                    else if (gHook.mode == GridMode)
                        GridByWheel(notch);
                }
            }
            return true;
        }
        return control && wheelProof(control);
    }
};

FlexGrid *gridOf(Form &w)
{
    // A two-grid window's current grid is the one its column menu works on.
    if (auto *o = dynamic_cast<OverviewWindow *>(&w))
        if (FlexGrid *g = o->menuGrid())
            return g;
    return dynamic_cast<FlexGrid *>(w.findControl(QStringLiteral("flg")));
}

} // namespace

void InstallWheelFilter()
{
    static WheelFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new WheelFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void HookMouseWheel(Form &window, quint8 mode)
{
    InstallWheelFilter();
    UnhookMouseWheel();
    gHook.window = &window;
    gHook.mode = mode;
    gHook.pending = 0;
}

void UnhookMouseWheel()
{
    gHook.window = nullptr;
    gHook.mode = 0;
    gHook.pending = 0;
}

Form *hookedWindow() { return gHook.window; }

void OverviewActivated(Form &overview)
{
    if (!modMain::gMouseWheelForced)
        return;
    UnhookMouseWheel();
    HookMouseWheel(overview, GridMode);
    modMain::gWheelScrollsForm = true;
}

void OverviewDeactivated() { UnhookMouseWheel(); }

void ScrollBarByWheel(int delta)
{
    Form *w = gHook.window;
    auto *vsc = w ? dynamic_cast<ScrollBar *>(w->findControl(QStringLiteral("vsc"))) : nullptr;
    if (!vsc)
        return;
    const double half = vsc->LargeChange() / 2.0;
    if (delta > 0) {
        const int v = int(std::nearbyint(vsc->Value() - half));
        vsc->setValue(v < vsc->Min() ? vsc->Min() : v);
    } else {
        const int v = int(std::nearbyint(vsc->Value() + half));
        vsc->setValue(v > vsc->Max() ? vsc->Max() : v);
    }
}

void GridByWheel(int delta)
{
    Form *w = gHook.window;
    FlexGrid *flg = w ? gridOf(*w) : nullptr;
    if (!flg)
        return;
    try {
        if (delta > 0)
            flg->setTopRow(std::max(flg->TopRow() - 2, 1));
        else
            flg->setTopRow(flg->TopRow() + 2);
    } catch (const platform::VbError &) {
        // Past the last row: the grid stays.
    }
}

} // namespace modMouse

// The grids keep still under the wheel from the start, whether or not a window hooks it.
static void installAtStart() { modMouse::InstallWheelFilter(); }
Q_COREAPP_STARTUP_FUNCTION(installAtStart)
