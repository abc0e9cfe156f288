#include "app/popups_holder.h"

#include "app/popups_env.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace popups {

namespace {

// The window the popup now open was shown for; depth > 0 while one is open.
QPointer<Form> gShownFor;
int gShowDepth = 0;

QString key(const QString &name) { return name.toLower(); }

std::vector<PopupHolder *> &holders()
{
    static std::vector<PopupHolder *> list;
    return list;
}

// A refused command does nothing, as a disabled item would.
bool allowed(const QString &name) { return itemAllowed(name); }

} // namespace

PopupHolder *holderOf(const QString &formName)
{
    for (auto it = holders().rbegin(); it != holders().rend(); ++it)
        if ((*it)->form().Name().compare(formName, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

Form *commandTarget()
{
    if (gShowDepth > 0)
        return gShownFor.data();
    return Form::activeMdiChild();
}

PopupHolder::PopupHolder(Form &form, std::vector<PopupSpec> specs, const std::vector<MenuArray *> &existingArrays)
    : form_(&form), specs_(std::move(specs))
{
    std::map<QString, MenuArray *> existing;
    for (MenuArray *a : existingArrays)
        existing[key(a->Name())] = a;
    for (const PopupSpec &s : specs_)
        build(s, existing);
    holders().push_back(this);
}

PopupHolder::~PopupHolder()
{
    holders().erase(std::remove(holders().begin(), holders().end(), this), holders().end());
    // Children go before the items that hold them.
    while (!ownedArrays_.empty())
        ownedArrays_.pop_back();
    while (!ownedItems_.empty())
        ownedItems_.pop_back();
}

void PopupHolder::build(const PopupSpec &spec, const std::map<QString, MenuArray *> &existing)
{
    MenuItem *top = form_->findMenu(spec.name);
    if (!top) {
        ownedItems_.push_back(std::make_unique<MenuItem>(*form_, spec.name, spec.caption));
        top = ownedItems_.back().get();
    }
    popups_[key(spec.name)] = top;

    std::vector<MenuItem *> parents{top};
    // Per parent, its items in menu order, to place the taken-over ones.
    std::vector<std::pair<MenuItem *, std::vector<MenuItem *>>> order;
    auto orderOf = [&order](MenuItem *parent) -> std::vector<MenuItem *> & {
        for (auto &[p, list] : order)
            if (p == parent)
                return list;
        order.push_back({parent, {}});
        return order.back().second;
    };

    for (const ItemSpec &is : spec.items) {
        Q_ASSERT(is.level >= 1 && is.level <= static_cast<int>(parents.size()));
        parents.resize(is.level);
        MenuItem *parent = parents.back();
        MenuItem *made = nullptr;
        if (is.indexed || !is.elements.isEmpty()) {
            MenuArray *a = nullptr;
            if (auto it = existing.find(key(is.name)); it != existing.end()) {
                a = it->second;
            } else {
                ownedArrays_.push_back(std::make_unique<MenuArray>(
                    *parent, is.name, is.elements.isEmpty() ? is.caption : is.elements.first()));
                a = ownedArrays_.back().get();
            }
            for (int i = 1; i < is.elements.size(); ++i)
                a->load(i).setCaption(is.elements.at(i));
            for (int i = a->LBound(); i <= a->UBound(); ++i)
                if (a->exists(i)) {
                    (*a)(i).setVisible(is.visible);
                    (*a)(i).setEnabled(is.enabled);
                    orderOf(parent).push_back(&(*a)(i));
                }
            arrays_[key(is.name)] = a;
            made = &(*a)(a->LBound());
            bindArray(*a, is);
        } else {
            made = form_->findMenu(is.name);
            if (!made) {
                ownedItems_.push_back(std::make_unique<MenuItem>(*parent, is.name, is.caption));
                made = ownedItems_.back().get();
            }
            made->setVisible(is.visible);
            made->setEnabled(is.enabled);
            orderOf(parent).push_back(made);
            bindItem(*made, is);
        }
        items_[key(is.name)] = made;
        parents.push_back(made);
    }

    // Items taken over from the holder may stand elsewhere: put every item of each
    // menu in table order (items made here already are).
    for (auto &[parent, list] : order) {
        QMenu *menu = parent->menu();
        for (MenuItem *m : list)
            menu->removeAction(m->action());
        for (MenuItem *m : list)
            menu->addAction(m->action());
    }
}

void PopupHolder::bindItem(MenuItem &m, const ItemSpec &spec)
{
    if (!spec.command)
        return;
    Command command = spec.command;
    const QString name = spec.name;
    MenuItem *item = &m;
    m.Click = [command, name, item] {
        if (!allowed(name))
            return;
        command(Click{commandTarget(), -1, item});
    };
}

void PopupHolder::bindArray(MenuArray &a, const ItemSpec &spec)
{
    if (!spec.command)
        return;
    Command command = spec.command;
    const QString name = spec.name;
    MenuArray *array = &a;
    a.Click = [command, name, array](int index) {
        if (!allowed(name) || !array->exists(index))
            return;
        MenuItem &m = (*array)(index);
        if (m.isSeparator())
            return;
        command(Click{commandTarget(), index, &m});
    };
}

MenuItem &PopupHolder::popup(const QString &name) const
{
    // A submenu of a popup ("PopEO_Tisk_Obalek") pops up on its own as well.
    auto it = popups_.find(key(name));
    MenuItem *m = it != popups_.end() ? it->second : item(name);
    if (!m)
        qFatal("PopupHolder: no popup %s", qPrintable(name));
    return *m;
}

MenuItem *PopupHolder::item(const QString &name) const
{
    auto it = items_.find(key(name));
    return it == items_.end() ? nullptr : it->second;
}

MenuArray *PopupHolder::array(const QString &name) const
{
    auto it = arrays_.find(key(name));
    return it == arrays_.end() ? nullptr : it->second;
}

void PopupHolder::show(Form &owner, MenuItem &popup, double x, double y)
{
    const std::vector<EnabledState> was = applyRestrictions(*this);
    struct Scope {
        QPointer<Form> saved = gShownFor;
        explicit Scope(Form &f) { gShownFor = &f; ++gShowDepth; }
        ~Scope() { gShownFor = saved; --gShowDepth; }
    } scope(owner);
    if (x < 0 || y < 0)
        owner.PopupMenu(popup);
    else
        owner.PopupMenu(popup, x, y);
    restoreEnabled(*this, was);
}

void PopupHolder::show(Form &owner, const QString &popupName, double x, double y)
{
    show(owner, popup(popupName), x, y);
}

void PopupHolder::click(const QString &name, int index)
{
    if (MenuArray *a = array(name)) {
        if (a->exists(index < 0 ? 0 : index))
            (*a)(index < 0 ? 0 : index).trigger();
        return;
    }
    if (MenuItem *m = item(name))
        m->trigger();
}

} // namespace popups
