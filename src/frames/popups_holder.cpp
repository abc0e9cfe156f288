#include "frames/popups_holder.h"

#include "frames/popups_env.h"

#include <algorithm>

namespace popups {

namespace {

// The window the popup now open was shown for; depth > 0 while one is open.
QPointer<Form> gShownFor;
int gShowDepth = 0;

// Item names are the program's identifiers, A to Z, digits and "_": their letters are
// lowered by hand, at a fraction of Qt's general case mapping, which every holder's
// build paid for each of its hundreds of items.
QString key(const QString &name)
{
    const auto upper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    const qsizetype first = std::find_if(name.cbegin(), name.cend(), upper) - name.cbegin();
    if (first == name.size())
        return name;
    QString k = name;
    QChar *out = k.data();
    for (qsizetype i = first; i < k.size(); ++i)
        if (upper(out[i]))
            out[i] = QChar(out[i].unicode() + (u'a' - u'A'));
    return k;
}

std::vector<PopupHolder *> &holders()
{
    static std::vector<PopupHolder *> list;
    return list;
}

} // namespace

namespace {
// The creators of the holder windows by lower-case name.
std::map<QString, std::function<PopupHolder &()>> &creators()
{
    static std::map<QString, std::function<PopupHolder &()>> map;
    return map;
}
} // namespace

void registerHolderWindow(const QString &formName, std::function<PopupHolder &()> create)
{
    creators()[key(formName)] = std::move(create);
}

PopupHolder *holder(const QString &formName)
{
    const auto it = creators().find(key(formName));
    return it == creators().end() ? nullptr : &it->second();
}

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

namespace {
// A refused command does nothing but tell a right taken away.
bool allowed(const QString &name)
{
    const Form *target = commandTarget();
    return itemAllowedAtClick(name, target ? target->Caption() : QString());
}
} // namespace

PopupHolder::PopupHolder(Form &form, std::vector<PopupSpec> specs) : form_(&form), specs_(std::move(specs))
{
    for (const PopupSpec &s : specs_)
        build(s);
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

void PopupHolder::build(const PopupSpec &spec)
{
    ownedItems_.push_back(std::make_unique<MenuItem>(*form_, spec.name, spec.caption));
    MenuItem *top = ownedItems_.back().get();
    // The holder is never shown: its popups are hidden menus that only pop up.
    top->setVisible(false);
    popups_[key(spec.name)] = top;

    std::vector<MenuItem *> parents{top};
    for (const ItemSpec &is : spec.items) {
        Q_ASSERT(is.level >= 1 && is.level <= static_cast<int>(parents.size()));
        parents.resize(is.level);
        MenuItem *parent = parents.back();
        MenuItem *made = nullptr;
        if (is.indexed || !is.elements.isEmpty()) {
            ownedArrays_.push_back(std::make_unique<MenuArray>(
                *parent, is.name, is.elements.isEmpty() ? is.caption : is.elements.first()));
            MenuArray *a = ownedArrays_.back().get();
            for (int i = 1; i < is.elements.size(); ++i)
                a->load(i).setCaption(is.elements.at(i));
            for (int i = a->LBound(); i <= a->UBound(); ++i)
                if (a->exists(i)) {
                    (*a)(i).setVisible(is.visible);
                    (*a)(i).setEnabled(is.enabled);
                }
            arrays_[key(is.name)] = a;
            made = &(*a)(a->LBound());
            bindArray(*a, is);
        } else {
            ownedItems_.push_back(std::make_unique<MenuItem>(*parent, is.name, is.caption));
            made = ownedItems_.back().get();
            made->setVisible(is.visible);
            made->setEnabled(is.enabled);
            bindItem(*made, is);
        }
        items_[key(is.name)] = made;
        parents.push_back(made);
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
