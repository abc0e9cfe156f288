#include "modaldriver.h"

#include "form.h"
#include "menu.h"

#include <QDebug>

namespace platform::forms {

namespace {
ModalScript *gScript = nullptr;
} // namespace

ModalScript::ModalScript() : previous_(gScript)
{
    gScript = this;
}

ModalScript::~ModalScript()
{
    gScript = previous_;
}

void ModalScript::on(const QString &className, std::function<void(Form &)> action)
{
    rules_.push_back({className, nullptr, std::move(action), false, false});
}

void ModalScript::once(const QString &className, std::function<void(Form &)> action)
{
    rules_.push_back({className, nullptr, std::move(action), true, false});
}

void ModalScript::onMatch(std::function<bool(Form &)> match, std::function<void(Form &)> action)
{
    rules_.push_back({QString(), std::move(match), std::move(action), false, false});
}

void ModalScript::onPopup(const QString &menuName, const QString &itemName, int itemIndex)
{
    onPopup(menuName, [itemName, itemIndex](MenuItem &menu) -> MenuItem * {
        return itemName.isEmpty() ? nullptr : menu.find(itemName, itemIndex);
    });
}

void ModalScript::onPopup(const QString &menuName, std::function<MenuItem *(MenuItem &)> choose)
{
    popupRules_.push_back({menuName, std::move(choose)});
}

bool ModalDriver::active()
{
    return gScript != nullptr;
}

void ModalDriver::drive(Form &f)
{
    ModalScript *s = gScript;
    if (!s)
        return;
    s->opened_.append(f.Name());
    auto matches = [&f](const ModalScript::Rule &r) {
        return r.match ? r.match(f) : r.className.compare(f.Name(), Qt::CaseInsensitive) == 0;
    };
    ModalScript::Rule *pick = nullptr;
    for (auto &r : s->rules_)
        if (r.once && !r.used && matches(r)) {
            pick = &r;
            break;
        }
    if (!pick)
        for (auto it = s->rules_.rbegin(); it != s->rules_.rend(); ++it)
            if (!it->once && matches(*it)) {
                pick = &*it;
                break;
            }
    if (!pick) {
        s->unhandled_.append(f.Name());
        qWarning("forms: modal window %s opened without a test action", qPrintable(f.Name()));
        return;
    }
    pick->used = true;
    auto action = pick->action;  // the action may add rules
    action(f);
}

MenuItem *ModalDriver::choosePopup(MenuItem &menu)
{
    ModalScript *s = gScript;
    if (!s)
        return nullptr;
    s->popups_.append(menu.Name());
    for (auto it = s->popupRules_.rbegin(); it != s->popupRules_.rend(); ++it)
        if (it->menu.compare(menu.Name(), Qt::CaseInsensitive) == 0) {
            auto choose = it->choose;
            return choose(menu);
        }
    s->unhandled_.append(menu.Name());
    return nullptr;
}

} // namespace platform::forms
