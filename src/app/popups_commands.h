#pragma once

// The building blocks of the popup commands: one member of the target window, of a
// fixed overview, or an entry point of another window.

#include "frames/popups_env.h"
#include "frames/popups_holder.h"

#include "platform/forms/overview.h"

#include <QMetaObject>
#include <QPointer>

namespace popups {

// The popups of each holder window, in the order the holder has them.
std::vector<PopupSpec> frmMenuPopups();
std::vector<PopupSpec> frmMenu1Popups();

} // namespace popups

namespace popups::commands {

using platform::forms::InvoiceListCommands;
using platform::forms::JobOverviewCommands;
using platform::forms::OrderLinkCommands;
using platform::forms::OrganisationListCommands;
using platform::forms::OverviewWindow;
using platform::forms::RecordCommands;

template <class I> I &on(Form *window) { return platform::forms::windowMembers<I>(window); }

inline Command rec(void (RecordCommands::*member)())
{
    return [member](const Click &c) { (on<RecordCommands>(c.target).*member)(); };
}

inline Command ov(void (OverviewWindow::*member)())
{
    return [member](const Click &c) { (on<OverviewWindow>(c.target).*member)(); };
}

inline Command tisk(int kind)
{
    return [kind](const Click &c) { on<OverviewWindow>(c.target).Tisk(kind); };
}

// The member runs once the popup has closed, on the window the popup was shown for;
// nothing runs when that window has gone meanwhile.
inline Command deferred(void (RecordCommands::*member)())
{
    return [member](const Click &c) {
        if (!c.target)
            return;
        QPointer<Form> target(c.target);
        QMetaObject::invokeMethod(
            c.target,
            [target, member] {
                if (target)
                    (on<RecordCommands>(target.data()).*member)();
            },
            Qt::QueuedConnection);
    };
}

// A fixed overview instance (created on first use by its entry point).
inline Form *fixed(std::function<Form *()> EntryPoints::*which)
{
    const auto &get = entryPoints().*which;
    return get ? get() : nullptr;
}

} // namespace popups::commands
