#pragma once

// "Účty majitele": the own firm's bank accounts of the current document language,
// in the organisation accounts grid with the client name for home-banking files.
// The main window opens it under the lock "UM"; closing releases it.

#include "organisations/frmOrganizaceUcty.h"

class frmMajitelUcty : public frmOrganizaceUcty {
    Q_OBJECT
public:
    frmMajitelUcty();

    // Takes the lock "UM" and, when it is granted, shows the window modally.
    static void ShowWithLock();

    // The start of an edit on the current cell: a typed code, 32 for a double click.
    void StartCellEdit(int KeyAscii);
    // Fills the list editor: 1 the registration list, 2 the currencies.
    void FillListEditor(int list);
    bool SaveAccounts(bool bClosing) { return Save(bClosing); }

protected:
    std::vector<QStringList> readRows() override;
    bool writeRows(const std::vector<QStringList> &rows) override;
    QString convertText(int row, int col, const QString &text) override;
    QString titleNew() const override { return Caption(); }
    QString titleView() const override { return Caption(); }
    void Form_Unload(int &Cancel) override;
};
