#pragma once

// The popup menus of the two hidden holders (frmMenu, frmMenu1): each popup as a
// table of items in menu order, and a builder that puts the items on a holder
// window and binds every item to its command.
//
// A command acts on the window the popup was shown for: show() keeps that window
// while the menu is open, so the command reaches it even when another window has
// become active meanwhile, and reaches nothing once it has gone. A handler run by
// code outside a shown popup (the main window's items for new linked documents)
// acts on the active child window. A member that the window lacks does nothing
// (overview.h).

#include "platform/forms/forms.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace popups {

using platform::forms::Form;
using platform::forms::MenuArray;
using platform::forms::MenuItem;

// What a command gets: the window it acts on (nullptr when none), the chosen element
// of an item array (-1 for a single item), and the chosen item.
struct Click {
    Form *target = nullptr;
    int index = -1;
    MenuItem *item = nullptr;
    QString caption() const { return item ? item->Caption() : QString(); }
    QString tag() const { return item ? item->Tag() : QString(); }
};
using Command = std::function<void(const Click &)>;

struct ItemSpec {
    QString name;
    QString caption;       // element 0 of an array; "-" a separator
    int level = 1;         // 1 an item of the popup, 2 of the sub-menu above, ...
    bool visible = true;   // at design
    bool enabled = true;   // at design
    bool indexed = false;  // an item array
    QStringList elements;  // a fixed array: the captions of elements 0..n-1
    Command command;       // empty for sub-menus and separators
};

struct PopupSpec {
    QString name;
    QString caption;
    std::vector<ItemSpec> items;
};

class PopupHolder {
public:
    // Builds the popups on `form`, every item made here from the table and bound.
    PopupHolder(Form &form, std::vector<PopupSpec> specs);
    ~PopupHolder();
    PopupHolder(const PopupHolder &) = delete;
    PopupHolder &operator=(const PopupHolder &) = delete;

    Form &form() const { return *form_; }
    const std::vector<PopupSpec> &specs() const { return specs_; }
    MenuItem &popup(const QString &name) const;
    // An item by name, or element 0 of an array; nullptr when there is none.
    MenuItem *item(const QString &name) const;
    MenuArray *array(const QString &name) const;

    // Shows a popup over `owner` and returns after the chosen command has run.
    void show(Form &owner, MenuItem &popup, double x = -1, double y = -1);
    void show(Form &owner, const QString &popupName, double x = -1, double y = -1);

    // Runs the item's command as a choice does (the public Click handlers).
    void click(const QString &name, int index = -1);

private:
    void build(const PopupSpec &spec);
    void bindItem(MenuItem &m, const ItemSpec &spec);
    void bindArray(MenuArray &a, const ItemSpec &spec);

    Form *form_;
    std::vector<PopupSpec> specs_;
    std::map<QString, MenuItem *> items_;   // lower-case name -> item (element 0 of arrays)
    std::map<QString, MenuArray *> arrays_;
    std::map<QString, MenuItem *> popups_;
    std::vector<std::unique_ptr<MenuItem>> ownedItems_;
    std::vector<std::unique_ptr<MenuArray>> ownedArrays_;
};

// The live holder built on the window of that name ("frmMenu", "frmMenu1"), or nullptr:
// the items of one holder that run a handler of the other.
PopupHolder *holderOf(const QString &formName);
// The holder of that name, its window created on first use by the creator that the
// holder window registered; nullptr when none is registered.
PopupHolder *holder(const QString &formName);
void registerHolderWindow(const QString &formName, std::function<PopupHolder &()> create);

// The window a command acts on now: the one the shown popup belongs to (nullptr once
// it has gone), or the active child window when no popup is shown.
Form *commandTarget();

} // namespace popups
