#pragma once

// The overview of the stored bank statements: one window of the money overview frame,
// which shows the current statement in a statement window, prints it, shows its
// pairing report again, deletes it with the payments its lines paired, and prints the
// list.

#include "moneyOverview.h"

#include <functional>

class frmVypisyPre : public MoneyOverview {
    Q_OBJECT
public:
    frmVypisyPre();
    ~frmVypisyPre() override;

    // The one window of the run, created on first use.
    static frmVypisyPre &instance();
    // The main window's item: loads the window when needed and shows it.
    void ShowFromMenu();

    void cmdPro_Click() override;
    void cmdDel_Click() override;
    void cmdTisk_Click() override;
    void cmdParovani_Click() override;
    void cmdTiskP_Click() override;

    platform::forms::CommandButton cmdPro, cmdDel, cmdTisk, cmdParovani;

    // How the window shows a stored statement (its internal number); tests replace it.
    static std::function<void(qint32 inter)> openStatement;

protected:
    QString cellText(int column, const platform::Variant &value) override;
    void loadOwn() override;
    void doubleClick() override;
    platform::forms::CommandButton *popupButton() override { return &cmdDel; }
};
