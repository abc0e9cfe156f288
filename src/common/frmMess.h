#pragma once

// The program's own message window: a question with up to five buttons whose
// captions the caller chooses, an optional check box that applies the answer to all
// following cases, and an optional closing by itself after five seconds. Callers go
// through modMain::ShowMessage (or the message seam), never through Run directly.

#include "platform/forms/forms.h"

#include <QStringList>
#include <QTimer>

class frmMess : public platform::forms::Form {
    Q_OBJECT
public:
    frmMess();

    // Lays the window out for the text and the captions and shows it modally; the
    // answer is left in SelButton (and the check box in chk).
    void Run(const QString &pText, const QStringList &pButtons, const QString &pNadpis, int pIcon,
             const QString &pChk, bool pAutoClose);

    // The pressed button's index, or -1 when the window closed by itself.
    qint16 SelButton = 0;

    platform::forms::Label lbl;
    platform::forms::Frame fra;
    platform::forms::ControlArray<platform::forms::CommandButton> cmd;
    platform::forms::CheckBox chk;
    QTimer tmr;

    void cmd_Click(int Index);
    void tmr_Timer();

protected:
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
};
