#pragma once

// "Obnova dat ze zálohy": replaces the data file by a backup chosen on one of three
// tabs (weekday backups, dated copies, any file). The data file as it was goes to a
// dated copy first; a backup that does not open as a data file is refused. A restore
// ends the program.

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

class frmObnova : public platform::forms::Form {
    Q_OBJECT
public:
    frmObnova();

    // 0 at start-up (the data file is not open), 1 from the menu (it is).
    int Funkce = 0;
    // The backup the restore takes; every tab's choice replaces it.
    QString chosenBackup;
    // Set once the data file was replaced (the program then ends).
    bool restored = false;

    platform::forms::TabStrip tabS;
    platform::forms::Frame fra1, fra2, fra3;
    platform::forms::Label Label4, Label3;
    platform::forms::ComboBox cmbD;
    platform::forms::TextBox txtDD;
    platform::forms::PictureBox picDD;
    platform::forms::Label Label6;
    platform::forms::ComboBox cmbT;
    platform::forms::Label Label1, Label2;
    platform::forms::TextBox txtPath;
    platform::forms::CommandButton cmdPath;
    platform::forms::TextBox txtDR;
    platform::forms::PictureBox picDR;
    platform::forms::CommandButton cmdRestore;
    platform::forms::CommandButton cmdStorno;

    platform::forms::Frame &fra(int i) { return i == 1 ? fra1 : i == 2 ? fra2 : fra3; }

    void tabS_Click();
    void cmbD_Click();
    void cmbT_Click();
    void cmdPath_Click();
    void cmdRestore_Click();
    void cmdStorno_Click();

protected:
    void Form_Load() override;
};

namespace modMain {

// The entry of a dated copy's file name in the list of tab 2 ("dd.mm.20yy hh:mm:ss"),
// and the file name's time stamp read back from such an entry.
QString DatedCopyEntry(const QString &fileName);
QString DatedCopyStamp(const QString &entry);

// Checks that a file opens as a data file and that every table reads; the
// engine's error otherwise.
void VerifyBackupFile(const QString &path);

// The restore window at start-up (Funkce 0); false when nothing was restored.
bool ShowRestoreWindowAtStartup();
// The restore window from the menu "Obnova dat" (Funkce 1), the data file open.
void ShowRestoreWindowFromMenu();

} // namespace modMain
