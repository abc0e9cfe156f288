#pragma once

// Menu items: menus of a window's menu bar and popup menus, with item arrays.
//
// A top-level item belongs to a window; other items belong to their parent item
// and appear in its submenu in creation order. A caption "-" makes a separator;
// "&" marks the access key ("&&" is a literal "&"). Checked, Enabled and Visible
// act at once, also while the menu is shown. A window whose menus only serve as
// popups (a hidden popup holder) is a Form that is loaded and never shown; another
// window shows one of its menus with Form::PopupMenu.

#include "control.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace platform::forms {

class Form;

class MenuItem {
public:
    MenuItem(Form &form, const QString &name, const QString &caption, int index = -1);
    MenuItem(MenuItem &parent, const QString &name, const QString &caption, int index = -1,
             MenuItem *insertAfter = nullptr);
    ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    const QString &Name() const { return name_; }
    int Index() const { return index_; }
    Form &form() const { return *form_; }
    MenuItem *parent() const { return parent_; }
    const std::vector<MenuItem *> &children() const { return children_; }

    QString Caption() const { return caption_; }
    void setCaption(const QString &c);
    bool isSeparator() const { return caption_ == QLatin1String("-"); }
    bool Checked() const { return checked_; }
    void setChecked(bool on);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool Visible() const { return visible_; }
    void setVisible(bool on);
    const QString &Tag() const { return tag_; }
    void setTag(const QString &t) { tag_ = t; }
    // A key that chooses the item while its window is active ("F5", "Ctrl+P").
    void setShortcut(const QString &keys);

    // Runs Click as a choice of the item does (also for code that calls the handler).
    void trigger();
    std::function<void()> Click;

    // The toolkit's objects of an item are made when they are first needed: a menu's
    // items when it first opens, or when code asks for them here.
    // The submenu of this item with its items (made on first use: top-level items and
    // items with children).
    QMenu *menu();
    // The item's action in its parent's menu (a top-level item's: its menu's).
    QAction *action() const;

    // The item or a descendant with the name (and array index).
    MenuItem *find(const QString &name, int index = -1);
    // Whether a person could choose the item now within `root`: it and its parents up
    // to root are enabled and visible, and it is no separator and has no submenu.
    bool choosable(const MenuItem *root) const;

    void rewriteTexts(const TextRewriter &fn);

private:
    friend class Form;
    void init(const QString &caption, MenuItem *insertAfter);
    void makeSubmenu();
    // The actions of the children that have none yet, in their order.
    void realizeChildren();
    void realizeChild(MenuItem *c);
    // This item's action, and its parents' menus, made now.
    void ensureRealized();
    void applyAction();
    // Enabled and visible, and with a submenu only when something in it can be chosen.
    bool leadsSomewhere() const;
    void refreshParents();
    void onTriggered();
    void addChild(MenuItem *c) { children_.push_back(c); }
    void removeChild(MenuItem *c);

    Form *form_;
    MenuItem *parent_;
    QString name_;
    int index_;
    QString caption_;
    QString tag_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    QAction *action_ = nullptr;
    QMenu *menu_ = nullptr;
    bool childrenRealized_ = false;  // every child has its action in menu_
    std::vector<MenuItem *> children_;
};

// A menu item array: element 0 at design, further elements loaded at run time
// (the old "Load mnuX(1)"); Click passes the element's index.
class MenuArray {
public:
    MenuArray(MenuItem &parent, const QString &name, const QString &caption0);
    ~MenuArray();

    MenuItem &operator()(int index) const;
    bool exists(int index) const { return items_.count(index) != 0; }
    // A new element after the last one, with the lowest element's caption, states and Tag.
    MenuItem &load(int index);
    void unload(int index);
    int count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    const QString &Name() const { return name_; }

    std::function<void(int Index)> Click;

private:
    void bind(int index, MenuItem &item);
    MenuItem *parent_;
    QString name_;
    std::map<int, std::unique_ptr<MenuItem>> items_;
};

} // namespace platform::forms
