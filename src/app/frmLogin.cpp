#include "app/frmLogin.h"

#include "rules/modPasswords.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <pwd.h>
#include <unistd.h>

using namespace platform::forms;
using namespace platform::db;

namespace {

QString systemUserName()
{
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

frmLogin::frmLogin()
    : Form(QStringLiteral("frmLogin")), lblUser(*this, QStringLiteral("lblUser")), txtUserName(*this, QStringLiteral("txtUserName")),
      lblPassword(*this, QStringLiteral("lblPassword")), txtPassword(*this, QStringLiteral("txtPassword")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdStorno(*this, QStringLiteral("cmdStorno"))
{
    setCaption(QStringLiteral("Login"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(3450, 1590);
    Move((screenWidthTwips() - Width()) / 2, (screenHeightTwips() - Height()) / 2);

    lblUser.setCaption(QStringLiteral("Uživatel:"));
    lblUser.Move(105, 150, 780, 255);
    txtUserName.Move(1020, 135, 2325, 285);
    txtUserName.setTabIndex(0);
    lblPassword.setCaption(QStringLiteral("Heslo:"));
    lblPassword.Move(105, 540, 780, 255);
    txtPassword.Move(1020, 525, 2325, 285);
    txtPassword.setPasswordChar(QStringLiteral("*"));
    txtPassword.setTabIndex(1);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.Move(315, 1020, 1140, 360);
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(2);
    cmdStorno.setCaption(QStringLiteral("&Storno"));
    cmdStorno.Move(1920, 1020, 1140, 360);
    cmdStorno.setCancel(true);
    cmdStorno.setTabIndex(3);

    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdStorno.Click = [this] { cmdStorno_Click(); };
}

void frmLogin::Form_Load()
{
    txtUserName.setText(systemUserName());
    txtPassword.setText(QString());
    modMain::TranslateForm(*this, 0);
}

void frmLogin::cmdOK_Click()
{
    const QString login = txtUserName.Text().trimmed();
    const QString password = txtPassword.Text().trimmed();
    Database &db = *modMain::gDatabase;

    auto any = db.OpenRecordset(QStringLiteral("select * from s_users"), dbOpenSnapshot);
    if (any->EOF()) {
        modMain::gTempSuffix = QString(login).replace(QLatin1Char(' '), QLatin1Char('_'));
        OK = true;
        Hide();
        return;
    }
    any->Close();

    auto rs = db.OpenRecordset(QStringLiteral("select * from s_users where login=") + modMain::ToSqlLiteral(platform::Variant(login)), dbOpenDynaset);
    const QString stored = rs->EOF() ? QString() : rs->Fields(QStringLiteral("Pristup")).Value().toString();
    if (rs->EOF() || !modMain::VerifyPassword(password, stored)) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Špatně zadané jméno nebo heslo.")), platform::vbOKOnly,
                                    modMain::TranslateText(QStringLiteral("Login")));
        txtPassword.SetFocus();
        txtPassword.setSelStart(0);
        txtPassword.setSelLength(int(txtPassword.Text().size()));
        return;
    }
    // A plain password of an older file is stored as its hash from now on; a column
    // too narrow for the hash keeps the old value.
    if (!modMain::IsPasswordHash(stored)) {
        const QString hash = modMain::HashPassword(password);
        if (!hash.isEmpty()) {
            try {
                rs->Edit();
                rs->Fields(QStringLiteral("Pristup")) = platform::Variant(hash);
                rs->Update();
            } catch (const platform::VbError &) {
                try {
                    rs->CancelUpdate();
                } catch (const platform::VbError &) {
                }
            }
        }
    }
    modMain::gTempSuffix = QString(login).replace(QLatin1Char(' '), QLatin1Char('_'));
    modMain::gUserFullName = rs->Fields(QStringLiteral("Jmeno")).Value().toString();
    OK = true;
    Hide();
}

void frmLogin::cmdStorno_Click()
{
    OK = false;
    Hide();
}
