#pragma once

// "Přehled plateb": the payments of one invoice, added and deleted in the user's
// working table and saved back in one transaction, with the invoice's paid amount
// and date of payment. An invoice without payments gets its first payment from the
// one-payment dialog at once. The invoice's record lock is held meanwhile.

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QPointer>

class frmFakturyPlatby : public platform::forms::Form {
    Q_OBJECT
public:
    frmFakturyPlatby();

    // The one entry: returns once the one-payment path has ended or the modal list
    // has closed.
    static void Zaplat(qint32 inter);

    void ReadFlg();
    // Saves the working table; bSaved tells whether it was written (the window has
    // then closed).
    void SavePayments();

    qint32 nInter = 0;
    QString cSmer;
    bool bSaved = true;

    platform::forms::FlexGrid flg;
    platform::forms::CommandButton cmdAdd, cmdDel, cmdDDPP, cmdSave, cmdOK, cmdEnd;

    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    static void firstPayment(qint32 inter);
};
