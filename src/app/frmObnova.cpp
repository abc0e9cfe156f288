#include "app/frmObnova.h"

#include "rules/modMain_care.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/locks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>


using namespace platform::forms;
using namespace platform::db;

namespace {

const QString kTitle = QStringLiteral("Obnova dat ze zálohy");

QString fileTime(const QString &path)
{
    const QDateTime t = QFileInfo(path).lastModified();
    return modMain::FormatDateDMY(t.date()) + QLatin1Char(' ') + t.time().toString(QStringLiteral("H:mm:ss"));
}

} // namespace

namespace modMain {

QString DatedCopyEntry(const QString &n)
{
    // "ZUQData.mdb.yymmddhhmmss": the stamp from the 13th character.
    const QString s = n.mid(12, 12);
    return s.mid(4, 2) + QLatin1Char('.') + s.mid(2, 2) + QStringLiteral(".20") + s.mid(0, 2) + QLatin1Char(' ') + s.mid(6, 2) +
           QLatin1Char(':') + s.mid(8, 2) + QLatin1Char(':') + s.mid(10, 2);
}

QString DatedCopyStamp(const QString &e)
{
    return e.mid(8, 2) + e.mid(3, 2) + e.mid(0, 2) + e.mid(11, 2) + e.mid(14, 2) + e.mid(17, 2);
}

void VerifyBackupFile(const QString &path)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path, false, true, QStringLiteral(";pwd=") + gDatabasePassword);
    const std::vector<TableDef> tables = db->TableDefs();
    bool settings = false;
    for (const TableDef &t : tables) {
        settings = settings || t.name.compare(QLatin1String("S_Param"), Qt::CaseInsensitive) == 0;
        auto rs = db->OpenRecordset(QStringLiteral("select count(*) from [") + t.name + QStringLiteral("]"), dbOpenSnapshot);
        rs->Close();
    }
    if (!settings)
        throw DbError(jeterr::NotADatabase, path);
    db->Close();
    ws->Close();
}

bool ShowRestoreWindowAtStartup()
{
    QPointer<frmObnova> f = new frmObnova();
    f->Funkce = 0;
    f->Show(vbModal);
    const bool restored = f && f->restored;
    if (f)
        f->Unload();
    return restored;
}

void ShowRestoreWindowFromMenu()
{
    QPointer<frmObnova> f = new frmObnova();
    f->Funkce = 1;
    f->Show(vbModal);
    if (f)
        f->Unload();
}

} // namespace modMain

frmObnova::frmObnova()
    : Form(QStringLiteral("frmObnova")), tabS(*this, QStringLiteral("tabS")), fra1(*this, QStringLiteral("fra"), 1),
      fra2(*this, QStringLiteral("fra"), 2), fra3(*this, QStringLiteral("fra"), 3), Label4(fra1, QStringLiteral("Label4")),
      Label3(fra1, QStringLiteral("Label3")), cmbD(fra1, QStringLiteral("cmbD"), -1, vbComboDropdownList), txtDD(fra1, QStringLiteral("txtDD")),
      picDD(fra1, QStringLiteral("picDD")), Label6(fra2, QStringLiteral("Label6")),
      cmbT(fra2, QStringLiteral("cmbT"), -1, vbComboDropdownList), Label1(fra3, QStringLiteral("Label1")), Label2(fra3, QStringLiteral("Label2")),
      txtPath(fra3, QStringLiteral("txtPath")), cmdPath(fra3, QStringLiteral("cmdPath")), txtDR(fra3, QStringLiteral("txtDR")),
      picDR(fra3, QStringLiteral("picDR")), cmdRestore(*this, QStringLiteral("cmdRestore")), cmdStorno(*this, QStringLiteral("cmdStorno"))
{
    setCaption(kTitle);
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(6300, 2800);
    Move((screenWidthTwips() - Width()) / 2, (screenHeightTwips() - Height()) / 2);

    tabS.Move(120, 120, 6060, 1900);
    tabS.AddTab(QStringLiteral("Automatické zálohy denní"));
    tabS.AddTab(QStringLiteral("Automatické zálohy s datem"));
    tabS.AddTab(QStringLiteral("Ruční zálohy"));
    for (int i = 1; i <= 3; ++i) {
        fra(i).setBorderStyle(0);
        fra(i).Move(240, 520, 5820, 1400);
    }
    Label4.setCaption(QStringLiteral("Den zálohy"));
    Label4.Move(120, 180, 1500, 255);
    cmbD.Move(1700, 120, 2500, 315);
    Label3.setCaption(QStringLiteral("Datum  zálohy"));
    Label3.Move(120, 660, 1500, 255);
    txtDD.Move(1700, 600, 2100, 285);
    txtDD.setLocked(true);
    picDD.Move(3840, 600, 285, 285);

    Label6.setCaption(QStringLiteral("Den zálohy"));
    Label6.Move(120, 180, 1500, 255);
    cmbT.Move(1700, 120, 2500, 315);

    Label1.setCaption(QStringLiteral("Umístění zálohy"));
    Label1.Move(120, 180, 1500, 255);
    txtPath.Move(1700, 120, 3600, 285);
    txtPath.setLocked(true);
    cmdPath.setCaption(QStringLiteral("..."));
    cmdPath.Move(5340, 120, 360, 285);
    Label2.setCaption(QStringLiteral("Datum  zálohy"));
    Label2.Move(120, 660, 1500, 255);
    txtDR.Move(1700, 600, 2100, 285);
    txtDR.setLocked(true);
    picDR.Move(3840, 600, 285, 285);
    for (PictureBox *p : {&picDD, &picDR})
        p->setPicture(frmKalendar::Picture());

    cmdRestore.setCaption(QStringLiteral("Obnovit data"));
    cmdRestore.Move(3060, 2160, 1500, 375);
    cmdStorno.setCaption(QStringLiteral("&Konec"));
    cmdStorno.Move(4680, 2160, 1500, 375);
    cmdStorno.setCancel(true);

    tabS.Click = [this] { tabS_Click(); };
    cmbD.Click = [this] { cmbD_Click(); };
    cmbT.Click = [this] { cmbT_Click(); };
    cmdPath.Click = [this] { cmdPath_Click(); };
    picDD.Click = [this] { frmKalendar::Run(txtDD); };
    picDR.Click = [this] { frmKalendar::Run(txtDR); };
    cmdRestore.Click = [this] { cmdRestore_Click(); };
    cmdStorno.Click = [this] { cmdStorno_Click(); };
}

void frmObnova::Form_Load()
{
    setHeight(cmdRestore.Top() + 1080);
    for (int i = 1; i <= 3; ++i)
        fra(i).setVisible(i == 1);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    for (int d = 1; d <= 7; ++d)
        cmbD.AddItem(czech.standaloneDayName(d, QLocale::LongFormat));
    const QDir folder(modMain::BackupFolderPath());
    const QStringList copies = folder.entryList({QStringLiteral("ZUQData.mdb.*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &n : copies)
        if (n.size() == 24)
            cmbT.AddItem(modMain::DatedCopyEntry(n));
    modMain::TranslateForm(*this, 0);
    tabS.setSelectedIndex(1);
}

void frmObnova::tabS_Click()
{
    for (int i = 1; i <= 3; ++i)
        fra(i).setVisible(false);
    const int i = tabS.SelectedIndex();
    if (i >= 1 && i <= 3)
        fra(i).setVisible(true);
}

void frmObnova::cmbD_Click()
{
    const QString path = platform::findProgramFile(modMain::BackupFolderPath() + QLatin1Char('/'),
                                                   QStringLiteral("zuqdata_den") + QString::number(cmbD.ListIndex() + 1) + QStringLiteral(".mdb"));
    if (QFileInfo::exists(path)) {
        txtDD.setText(fileTime(path));
        chosenBackup = path;
    } else {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Soubor zálohy tohoto dne nebyl nalezen")), platform::vbExclamation,
                                    modMain::TranslateText(kTitle));
        txtDD.setText(QString());
        chosenBackup.clear();
    }
}

void frmObnova::cmbT_Click()
{
    chosenBackup = platform::findProgramFile(modMain::BackupFolderPath() + QLatin1Char('/'),
                                             QStringLiteral("ZuqData.mdb.") + modMain::DatedCopyStamp(cmbT.Text()));
}

void frmObnova::cmdPath_Click()
{
    platform::FileDialogRequest req;
    req.initialDir = modMain::BackupFolderPath();
    req.initialFile = QStringLiteral("*.zal");
    req.filter = modMain::TranslateText(QStringLiteral("Soubory ručních záloh")) + QStringLiteral(" (*.zal);;") +
                 modMain::TranslateText(QStringLiteral("Soubory programu")) + QStringLiteral(" (ZuqData.mdb);;") +
                 modMain::TranslateText(QStringLiteral("Datové soubory")) + QStringLiteral(" (*.mdb);;") +
                 modMain::TranslateText(QStringLiteral("Všechny soubory")) + QStringLiteral(" (*)");
    const QString chosen = platform::dialogs().openFile(req);
    // A cancelled dialog forgets the backup chosen before, on any tab.
    if (chosen.isEmpty()) {
        chosenBackup.clear();
        return;
    }
    txtPath.setText(chosen);
    txtDR.setText(fileTime(chosen));
    chosenBackup = chosen;
}

void frmObnova::cmdRestore_Click()
{
    if (chosenBackup.isEmpty() || !QFileInfo(chosenBackup).isFile()) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Soubor zálohy nebyl nalezen")) + QStringLiteral("\r\n") + chosenBackup,
                                    platform::vbExclamation, modMain::TranslateText(kTitle));
        chosenBackup.clear();
        return;
    }
    if (platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Před obnovou dat zkontrolujte zda v programu nepracují jiní uživatelé.")) +
                                        QStringLiteral("\r\n\r\n") + modMain::TranslateText(QStringLiteral("Obnovit data ze souboru")) +
                                        QStringLiteral("\r\n") + chosenBackup,
                                    platform::vbYesNo | platform::vbQuestion, modMain::TranslateText(kTitle)) != platform::vbYes)
        return;

    if (Funkce == 1 && modMain::gDatabase) {
        modMain::gDatabase->Close();
        modMain::gDatabase.reset();
    }
    const QString mdb = modMain::DataFilePath();
    const QString working = modMain::PrivateTempFolder() + QStringLiteral("/restore.mdb");
    try {
        // The backup is checked on a copy of its own, so that what goes in is what was checked.
        modMain::CopyFileOver(chosenBackup, working);
        modMain::VerifyBackupFile(working);
        ExclusiveFileUse care(mdb);
        if (QFileInfo::exists(mdb)) {
            if (!QDir().mkpath(modMain::BackupFolderPath()))
                throw platform::VbError(76, QStringLiteral("Cesta nebyla nalezena: ") + modMain::BackupFolderPath());
            modMain::CopyFileOver(mdb, modMain::BackupFolderPath() + QStringLiteral("/ZUQData.mdb.") + modMain::CopyTimeStamp());
        }
        modMain::CopyFileOver(working, mdb);
    } catch (const platform::VbError &e) {
        QFile::remove(working);
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Při obnově dat došlo k chybě. Obnova dat nebyla provedena.")) +
                                        QStringLiteral("\r\n") + e.description(),
                                    platform::vbOKOnly, modMain::gAppTitle);
        if (Funkce == 1 && modMain::gWorkspace) {
            try {
                modMain::gDatabase = modMain::gWorkspace->OpenDatabase(mdb, false, false, QStringLiteral(";pwd=") + modMain::gDatabasePassword);
            } catch (const platform::VbError &) {
            }
        }
        return;
    }
    QFile::remove(working);
    restored = true;
    platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Obnova dat ze zálohy proběhla úspěšně. Nyní spusťte znovu program")),
                                platform::vbInformation, modMain::TranslateText(kTitle));
    platform::appExit().exit(0);
}

void frmObnova::cmdStorno_Click() { Unload(); }
