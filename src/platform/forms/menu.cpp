#include "menu.h"

#include "form.h"
#include "modaldriver.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

namespace platform::forms {

namespace {
int gPopupDepth = 0;
MenuItem *gPopupChoice = nullptr;
} // namespace

MenuItem::MenuItem(Form &form, const QString &name, const QString &caption, int index)
    : form_(&form), parent_(nullptr), name_(name), index_(index)
{
    init(caption, nullptr);
}

MenuItem::MenuItem(MenuItem &parent, const QString &name, const QString &caption, int index, MenuItem *insertAfter)
    : form_(parent.form_), parent_(&parent), name_(name), index_(index)
{
    init(caption, insertAfter);
}

void MenuItem::init(const QString &caption, MenuItem *insertAfter)
{
    caption_ = caption;
    form_->registerMenu(this);
    if (!parent_)
        return;  // its menu comes when it is first needed: a popup may never open
    if (insertAfter) {
        auto &sib = parent_->children_;
        auto it = std::find(sib.begin(), sib.end(), insertAfter);
        sib.insert(it == sib.end() ? sib.end() : it + 1, this);
    } else {
        parent_->addChild(this);
    }
    if (parent_->action_ && !parent_->menu_)
        parent_->makeSubmenu();  // its first child: the parent's action becomes a submenu
    else if (parent_->childrenRealized_)
        parent_->realizeChild(this);
    applyAction();
    refreshParents();
}

void MenuItem::realizeChild(MenuItem *c)
{
    if (!c->children_.empty()) {
        c->makeSubmenu();
    } else {
        c->action_ = new QAction(menu_);
        QObject::connect(c->action_, &QAction::triggered, c->action_, [c] { c->onTriggered(); });
    }
    // Before the next sibling that has its action already.
    QAction *before = nullptr;
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end())
        for (++it; it != children_.end() && !before; ++it)
            before = (*it)->action_;
    menu_->insertAction(before, c->action_);
    c->applyAction();
}

void MenuItem::realizeChildren()
{
    if (childrenRealized_ || !menu_)
        return;
    childrenRealized_ = true;
    for (MenuItem *c : std::vector<MenuItem *>(children_))
        if (!c->action_)
            realizeChild(c);
}

void MenuItem::ensureRealized()
{
    if (action_)
        return;
    if (!parent_) {
        makeSubmenu();
        return;
    }
    parent_->ensureRealized();
    if (!parent_->menu_)
        parent_->makeSubmenu();
    // This one alone: its siblings come when the menu opens, each in its place.
    parent_->realizeChild(this);
}

QAction *MenuItem::action() const
{
    const_cast<MenuItem *>(this)->ensureRealized();
    return action_;
}

MenuItem::~MenuItem()
{
    for (MenuItem *c : std::vector<MenuItem *>(children_)) {
        c->parent_ = nullptr;
        if (!c->menu_)
            c->action_ = nullptr;  // owned by this item's menu
    }
    if (parent_)
        parent_->removeChild(this);
    form_->unregisterMenu(this);
    if (gPopupChoice == this)
        gPopupChoice = nullptr;
    if (menu_) {
        delete menu_;
    } else {
        delete action_;
    }
}

void MenuItem::removeChild(MenuItem *c)
{
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    applyAction();
    refreshParents();
}

QMenu *MenuItem::menu()
{
    ensureRealized();
    if (!menu_)
        makeSubmenu();
    realizeChildren();
    return menu_;
}

void MenuItem::makeSubmenu()
{
    menu_ = new QMenu;
    menu_->setFont(defaultFont());
    childrenRealized_ = false;  // its items come when it first opens
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { realizeChildren(); });
    QAction *old = action_;
    action_ = menu_->menuAction();
    if (old && parent_) {
        if (QMenu *pm = parent_->menu_) {
            pm->insertAction(old, action_);
            pm->removeAction(old);
        }
        delete old;
    }
    applyAction();
}

void MenuItem::applyAction()
{
    if (!action_)
        return;
    action_->setSeparator(isSeparator());
    if (!isSeparator()) {
        action_->setText(caption_);
        if (menu_)
            menu_->setTitle(caption_);
    }
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    // A submenu that would open onto grey items only is grey itself.
    action_->setEnabled(children_.empty() ? enabled_ : leadsSomewhere());
    action_->setVisible(visible_);
}

bool MenuItem::leadsSomewhere() const
{
    if (!enabled_ || !visible_ || isSeparator())
        return false;
    if (children_.empty())
        return true;
    return std::any_of(children_.begin(), children_.end(), [](const MenuItem *c) { return c->leadsSomewhere(); });
}

void MenuItem::refreshParents()
{
    for (MenuItem *p = parent_; p; p = p->parent_)
        p->applyAction();
}

void MenuItem::setCaption(const QString &c)
{
    caption_ = c;
    applyAction();
}

void MenuItem::setShortcut(const QString &keys)
{
    // A key works only through an action that is there.
    ensureRealized();
    if (action_)
        action_->setShortcut(QKeySequence(keys));
}

void MenuItem::setChecked(bool on)
{
    checked_ = on;
    applyAction();
}

void MenuItem::setEnabled(bool on)
{
    enabled_ = on;
    applyAction();
    refreshParents();
}

void MenuItem::setVisible(bool on)
{
    visible_ = on;
    applyAction();
    refreshParents();
}

void MenuItem::onTriggered()
{
    // The check mark is the program's to set, not the toolkit's.
    applyAction();
    if (gPopupDepth > 0) {
        gPopupChoice = this;
        return;
    }
    trigger();
}

void MenuItem::trigger()
{
    if (Click) {
        auto click = Click;  // the handler may reload the array
        click();
    }
}

MenuItem *MenuItem::find(const QString &name, int index)
{
    if (name_.compare(name, Qt::CaseInsensitive) == 0 && index_ == index)
        return this;
    for (MenuItem *c : children_)
        if (MenuItem *m = c->find(name, index))
            return m;
    return nullptr;
}

bool MenuItem::choosable(const MenuItem *root) const
{
    if (isSeparator() || !children_.empty())
        return false;
    for (const MenuItem *m = this; m && m != root; m = m->parent_)
        if (!m->enabled_ || !m->visible_)
            return false;
    return true;
}

void MenuItem::rewriteTexts(const TextRewriter &fn)
{
    if (caption_.isEmpty() || isSeparator())
        return;
    TextItem t{name_, index_, tag_, TextRole::Caption, -1, caption_};
    fn(t);
    if (t.text != caption_)
        setCaption(t.text);
}

// ---- arrays -------------------------------------------------------------------------------

MenuArray::MenuArray(MenuItem &parent, const QString &name, const QString &caption0) : parent_(&parent), name_(name)
{
    auto item = std::make_unique<MenuItem>(parent, name, caption0, 0);
    bind(0, *item);
    items_.emplace(0, std::move(item));
}

MenuArray::~MenuArray() = default;

MenuItem &MenuArray::operator()(int index) const
{
    auto it = items_.find(index);
    Q_ASSERT_X(it != items_.end(), "MenuArray", "no such element");
    return *it->second;
}

void MenuArray::bind(int index, MenuItem &item)
{
    item.Click = [this, index] {
        if (Click) {
            auto click = Click;
            click(index);
        }
    };
}

MenuItem &MenuArray::load(int index)
{
    if (auto it = items_.find(index); it != items_.end())
        return *it->second;
    MenuItem *proto = items_.empty() ? nullptr : items_.begin()->second.get();
    MenuItem *after = nullptr;
    for (auto &[i, m] : items_)
        if (i < index)
            after = m.get();
    if (!after && !items_.empty()) {
        // Before the first element: insert after the item that precedes it.
        const auto &sib = parent_->children();
        auto pos = std::find(sib.begin(), sib.end(), items_.begin()->second.get());
        after = pos != sib.begin() && pos != sib.end() ? *(pos - 1) : nullptr;
    }
    auto item = std::make_unique<MenuItem>(*parent_, name_, proto ? proto->Caption() : QString(), index, after);
    if (proto) {
        item->setTag(proto->Tag());
        item->setEnabled(proto->Enabled());
        item->setVisible(proto->Visible());
        item->setChecked(proto->Checked());
    }
    bind(index, *item);
    MenuItem &ref = *item;
    items_.emplace(index, std::move(item));
    return ref;
}

void MenuArray::unload(int index)
{
    items_.erase(index);
}

// ---- Form: menus, popups, the translation walk ------------------------------------------

void Form::registerMenu(MenuItem *m)
{
    menus_.push_back(m);
}

void Form::unregisterMenu(MenuItem *m)
{
    menus_.erase(std::remove(menus_.begin(), menus_.end(), m), menus_.end());
}

void Form::attachMenuBar(QMenuBar *bar)
{
    for (MenuItem *m : menus_)
        if (!m->parent())
            bar->addAction(m->action());
}

void Form::PopupMenu(MenuItem &menu)
{
    PopupMenu(menu, -1, -1);
}

void Form::PopupMenu(MenuItem &menu, double x, double y)
{
    MenuItem *choice = nullptr;
    if (ModalDriver::active()) {
        choice = ModalDriver::choosePopup(menu);
    } else {
        ++gPopupDepth;
        MenuItem *outer = gPopupChoice;
        gPopupChoice = nullptr;
        const QPoint at = x < 0 || y < 0 ? QCursor::pos()
                                         : clientWidget()->mapToGlobal(QPoint(twipsToPixels(x), twipsToPixels(y)));
        menu.menu()->exec(at);
        choice = gPopupChoice;
        gPopupChoice = outer;
        --gPopupDepth;
    }
    if (choice && choice->choosable(&menu))
        choice->trigger();
}

void Form::rewriteTexts(const TextRewriter &fn)
{
    if (!caption_.isEmpty()) {
        TextItem t{name_, -1, tag_, TextRole::Caption, -1, caption_};
        fn(t);
        if (t.text != caption_)
            setCaption(t.text);
    }
    for (Control *c : std::vector<Control *>(controls_))
        c->rewriteTexts(fn);
    for (MenuItem *m : std::vector<MenuItem *>(menus_))
        m->rewriteTexts(fn);
}

} // namespace platform::forms
