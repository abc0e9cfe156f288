#pragma once

#include "frames/popups_holder.h"
#include "platform/forms/modaldriver.h"

#include <QAction>
#include <QMenu>
#include <map>
#include <string>
#include <vector>

namespace popuptest {

// A popup as shown: one row per item in display order,
// "<level> <name>[(<index>)] <caption>[ [h]][ [d]]".
inline void walk(popups::MenuItem &parent, int level, const std::map<QAction *, popups::MenuItem *> &byAction,
                 std::vector<std::string> &rows)
{
    for (QAction *a : parent.menu()->actions()) {
        auto it = byAction.find(a);
        if (it == byAction.end()) {
            rows.push_back("? unknown action " + a->text().toStdString());
            continue;
        }
        popups::MenuItem &m = *it->second;
        QString row = QString::number(level) + QLatin1Char(' ') + m.Name();
        if (m.Index() >= 0)
            row += QStringLiteral("(%1)").arg(m.Index());
        row += QLatin1Char(' ') + m.Caption();
        if (!m.Visible())
            row += QStringLiteral(" [h]");
        if (!m.Enabled())
            row += QStringLiteral(" [d]");
        rows.push_back(row.toStdString());
        if (!m.children().empty())
            walk(m, level + 1, byAction, rows);
    }
}

inline std::vector<std::string> shownRows(popups::PopupHolder &holder, const QString &popup)
{
    std::map<QAction *, popups::MenuItem *> byAction;
    for (popups::MenuItem *m : holder.form().menuItems())
        if (m->action())
            byAction[m->action()] = m;
    std::vector<std::string> rows;
    walk(holder.popup(popup), 1, byAction, rows);
    return rows;
}

// Which of the items are enabled while the popup is shown over `over` (then dismissed).
inline std::map<QString, bool> enabledWhileShown(popups::PopupHolder &holder, popups::Form &over,
                                                 const QString &popup, const QStringList &items)
{
    std::map<QString, bool> states;
    platform::forms::ModalScript script;
    script.onPopup(popup, [&](popups::MenuItem &) -> popups::MenuItem * {
        for (const QString &n : items)
            states[n] = holder.item(n)->Enabled();
        return nullptr;
    });
    holder.show(over, popup);
    return states;
}

} // namespace popuptest
