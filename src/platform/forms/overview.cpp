#include "platform/forms/overview.h"

namespace platform::forms {

FilterSortState &filterSortState()
{
    // Never destroyed: windows that go at exit still look at it.
    static auto *state = new FilterSortState;
    return *state;
}

OverviewWindow::~OverviewWindow()
{
    FilterSortState &s = filterSortState();
    if (s.gFilterForm == this)
        s.gFilterForm = nullptr;
}

OverviewWindow &filterOverview()
{
    if (OverviewWindow *w = filterSortState().gFilterForm)
        return *w;
    return detail::doNothing<OverviewWindow>();
}

} // namespace platform::forms
