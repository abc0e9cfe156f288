#pragma once

// The test hook for modal windows and popup menus.
//
// While a ModalScript is alive, Show(vbModal) does not wait for a person: the
// window is loaded, shown offscreen and activated, and the script's action for its
// class runs at once (fill fields, press a button). When the action leaves the
// window open, it is hidden, so Show returns in any case. A modal window without an
// action is hidden at once and counted in unhandled(), so a test sees it.
// PopupMenu asks the script's popup action which item to choose.
//
//     ModalScript script;
//     script.on<frmVyber>([](frmVyber &f) { f.txtHodnota.setText("x"); f.cmdVybrat.setValue(true); });
//     script.onPopup("Popup_EO", "PopEO_akt");

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::forms {

class Form;
class MenuItem;

class ModalDriver {
public:
    static bool active();
    static void drive(Form &f);
    // The item chosen for a popup menu, nullptr when none (the menu is dismissed).
    static MenuItem *choosePopup(MenuItem &menu);
};

class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // The action for every modal opening of the window class `className`.
    void on(const QString &className, std::function<void(Form &)> action);
    template <class T>
    void on(std::function<void(T &)> action)
    {
        onMatch([](Form &f) { return dynamic_cast<T *>(&f) != nullptr; },
                [action](Form &f) { action(*dynamic_cast<T *>(&f)); });
    }
    // A one-time action: used for the next matching opening only, before persistent ones.
    void once(const QString &className, std::function<void(Form &)> action);

    // The item to choose when the popup menu `menuName` is shown: by item name (and
    // index for an item array), or "" to dismiss the menu.
    void onPopup(const QString &menuName, const QString &itemName, int itemIndex = -1);
    void onPopup(const QString &menuName, std::function<MenuItem *(MenuItem &)> choose);

    // Class names of the modal windows opened so far, in order.
    const QStringList &opened() const { return opened_; }
    // Modal windows and popups that no action handled.
    const QStringList &unhandled() const { return unhandled_; }
    // Names of the popup menus shown so far.
    const QStringList &popups() const { return popups_; }

private:
    friend class ModalDriver;
    void onMatch(std::function<bool(Form &)> match, std::function<void(Form &)> action);

    struct Rule {
        QString className;
        std::function<bool(Form &)> match;
        std::function<void(Form &)> action;
        bool once = false;
        bool used = false;
    };
    struct PopupRule {
        QString menu;
        std::function<MenuItem *(MenuItem &)> choose;
    };
    std::vector<Rule> rules_;
    std::vector<PopupRule> popupRules_;
    QStringList opened_;
    QStringList unhandled_;
    QStringList popups_;
    ModalScript *previous_ = nullptr;
};

} // namespace platform::forms
