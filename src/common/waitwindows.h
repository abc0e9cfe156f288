#pragma once

// The small windows every part of the program uses to wait and to report: the wait
// window Hlaska, the upgrade's progress window frmPrevod, the confirmation SaveBox
// and the column sum frmSuma.

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

// "Moment prosím..." with a changeable text and an optional progress bar; shown
// modeless by a long task, which unloads it when done.
class Hlaska : public platform::forms::Form {
public:
    Hlaska();
    // The old Hlaska.Hlaska: the text of the window.
    void HlaskaText(const QString &txt);
    bool Status() const { return picStatus.Visible(); }
    void setStatus(bool shown) { picStatus.setVisible(shown); }
    void Update(float pValue, float pMax);

    platform::forms::Label lbl;
    platform::forms::PictureBox picStatus;

protected:
    void Form_Load() override;

private:
    void centreLabel();
};

// The progress window of the data-file upgrade.
class frmPrevod : public platform::forms::Form {
public:
    frmPrevod();
    void About(const QString &text);
    void Update(float pValue, float pMax);

    platform::forms::Label lblAbout;
    platform::forms::PictureBox picStatus;
};

// "Změny byly uloženy", closing by itself after one second.
class SaveBox : public platform::forms::Form {
public:
    SaveBox();

    // Shows the notice (or another text) modally and lets it go once it has closed.
    static void ShowNotice(const QString &text = QString());

    platform::forms::Label lbl;
    platform::forms::CommandButton cmd;
    platform::forms::TimerControl tmr;

    void cmd_Click();
    void tmr_Timer();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

// The sum of one overview column.
class frmSuma : public platform::forms::Form {
public:
    frmSuma();

    platform::forms::Label lbl;
    platform::forms::TextBox txt;

protected:
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
};
