#pragma once

// The overview of payment orders: one window of the money overview frame, which opens
// the current order in the payment order editor for update or view, copies or deletes
// it, prints it with or without the messages for the recipients, and prints the list.

#include "moneyOverview.h"

#include <functional>

class frmPrikazyPre : public MoneyOverview {
    Q_OBJECT
public:
    frmPrikazyPre();
    ~frmPrikazyPre() override;

    // The one window of the run, created on first use.
    static frmPrikazyPre &instance();
    // The main window's item: loads the window when needed and shows it.
    void ShowFromMenu();

    void cmdAkt_Click() override;
    void cmdPro_Click() override;
    void cmdKopie_Click() override;
    void cmdDel_Click() override;
    void cmdTisk_Click() override;
    void cmdTiskPozn_Click();
    void cmdTiskP_Click() override;

    platform::forms::CommandButton cmdAkt, cmdPro, cmdKopie, cmdDel, cmdTisk, cmdTiskPozn;

    // How the window opens the payment order editor (internal number, mode); the
    // editor sets it, tests replace it.
    static std::function<void(qint32 inter, quint8 mode)> openEditor;

protected:
    void loadOwn() override;
    void doubleClick() override;
    platform::forms::CommandButton *popupButton() override { return &cmdAkt; }

private:
    void print(quint8 type);
};
