#pragma once

// The main window's column menu in the overviews' tests: each popup is noted (its
// header, whether "Minulý výběr" was offered) and runs the command the test chose.

#include "common/modFilter.h"
#include "platform/forms/overview.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace testsupport {

class ScriptedColumnMenu : public modFilter::ColumnMenu {
public:
    ScriptedColumnMenu() : before_(modFilter::columnMenu()) { modFilter::setColumnMenu(this); }
    ~ScriptedColumnMenu() override { modFilter::setColumnMenu(before_); }
    void popup(const QString &header, bool previousEnabled) override
    {
        headers << header;
        previousStates.push_back(previousEnabled);
        if (command)
            command();
    }
    // The popups from now on choose the condition as the dialogs answer it.
    void answer(const QString &op, const QString &value, bool refine = false, const QString &join = QStringLiteral("AND"))
    {
        command = [=] {
            auto &s = platform::forms::filterSortState();
            s.gFilterRefine = refine;
            s.gFilterJoin = join;
            s.gFilterOperator = op;
            s.gFilterValue = value;
        };
    }

    std::function<void()> command;
    QStringList headers;
    std::vector<bool> previousStates;

private:
    modFilter::ColumnMenu *before_;
};

} // namespace testsupport
