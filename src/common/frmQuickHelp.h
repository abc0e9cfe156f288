#pragma once

// Short tips in a small window: a built-in tip by number, which the user can switch
// off for good (setting QuickHelp<id>), or a one-off text of the caller's. A tip may
// close itself after a time.

#include "platform/forms/forms.h"

class frmQuickHelp : public platform::forms::Form {
    Q_OBJECT
public:
    frmQuickHelp();

    // Shows the tip in a fresh window. With autoHideMs 0 it is modal and returns when
    // the user has closed it; a tip that closes itself after autoHideMs returns at once
    // and never takes the keyboard. Sizes are twips.
    static void Run(qint16 id, qint32 width, qint32 height, const QString &otherText = QString(),
                    const QString &otherTitle = QString(), qint16 autoHideMs = 0);

    // The built-in text of a tip, translated, with the haulage variant's addition;
    // empty for an unknown id.
    static QString tipText(int id);

    platform::forms::Label lbl;
    platform::forms::CheckBox chk;
    platform::forms::TimerControl tmr;

    void tmr_Timer();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_Unload(int &Cancel) override;

private:
    bool prepare(qint16 id, qint32 width, qint32 height, const QString &otherText, const QString &otherTitle,
                 qint16 autoHideMs);
    qint16 id_ = 0;
    double width_ = 0, height_ = 0;
};
