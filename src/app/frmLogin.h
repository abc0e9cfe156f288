#pragma once

// The login of a station's user: a login and a password checked against S_Users.
// Shown modally by the start-up when S_Users has rows; OK and txtUserName are read
// after it has hidden.

#include "platform/forms/forms.h"

class frmLogin : public platform::forms::Form {
    Q_OBJECT
public:
    frmLogin();

    bool OK = false;

    platform::forms::Label lblUser;
    platform::forms::TextBox txtUserName;
    platform::forms::Label lblPassword;
    platform::forms::TextBox txtPassword;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdStorno;

    void cmdOK_Click();
    void cmdStorno_Click();

protected:
    void Form_Load() override;
};
