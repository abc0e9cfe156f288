#include "frmSkladImport.h"

#include "priceListImport.h"
#include "stockLocks.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>

using namespace platform::forms;

namespace {

QString tx(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};

} // namespace

frmSkladImport::frmSkladImport()
    : Form(QStringLiteral("frmSkladImport")), Label1(*this, QStringLiteral("Label1")),
      txtSoubor(*this, QStringLiteral("txtSoubor")), picSoubor(*this, QStringLiteral("picSoubor")),
      picHelp(*this, QStringLiteral("picHelp")), optVsechnySmazat(*this, QStringLiteral("optVsechnySmazat")),
      optVsechnyNemazat(*this, QStringLiteral("optVsechnyNemazat")), optNove(*this, QStringLiteral("optNove")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdDelete(*this, QStringLiteral("cmdDelete")),
      cmdEnd(*this, QStringLiteral("cmdEnd")), lblStatus(*this, QStringLiteral("lblStatus")),
      picStatus(*this, QStringLiteral("picStatus"))
{
    setCaption(QStringLiteral("Import položek do skladu"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(7680, 3480);
    Label1.setCaption(QStringLiteral("Umístění importního souboru"));
    Label1.Move(120, 120, 4000, 225);
    txtSoubor.Move(120, 360, 6600, 285);
    txtSoubor.setToolTipText(QStringLiteral("Cesta k souboru s daty skladu"));
    picSoubor.Move(6780, 345, 330, 315);
    picSoubor.setToolTipText(QStringLiteral("Vyhledat soubor"));
    picSoubor.setPicture(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16));
    picHelp.Move(7170, 345, 330, 315);
    picHelp.setPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
    optVsechnySmazat.setCaption(QStringLiteral("Importovat všechny položky - smazat všechna data skladu"));
    optVsechnyNemazat.setCaption(QStringLiteral("Importovat všechny položky - smazat pouze údaje importovaných položek"));
    optNove.setCaption(QStringLiteral("Importova pouze nové položky"));
    double y = 840;
    for (OptionButton *o : {&optVsechnySmazat, &optVsechnyNemazat, &optNove}) {
        o->Move(120, y, 7400, 285);
        y += 330;
    }
    optNove.setValue(true);
    lblStatus.setCaption(QStringLiteral("Probíhá načtení dat ze souboru. Moment prosím..."));
    lblStatus.Move(120, 1920, 7400, 225);
    picStatus.Move(120, 2190, 7400, 285);
    showStatus(false);
    cmdOK.setCaption(QStringLiteral("&Import"));
    cmdOK.setToolTipText(QStringLiteral("Import položek ze souboru"));
    cmdDelete.setCaption(QStringLiteral("&Smazat sklad"));
    cmdDelete.setToolTipText(QStringLiteral("Smazání dat ze skladu a z ceníku"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení importu"));
    double x = 120;
    for (CommandButton *b : {&cmdOK, &cmdDelete, &cmdEnd}) {
        b->Move(x, 2880, 1500, 375);
        x += 1620;
    }
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdDelete, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(picSoubor, Click);
    FORMS_ON(picHelp, Click);
}

void frmSkladImport::Run()
{
    QPointer<frmSkladImport> f = new frmSkladImport;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmSkladImport::showStatus(bool on)
{
    lblStatus.setVisible(on);
    picStatus.setVisible(on);
}

void frmSkladImport::cmdOK_Click()
{
    const QString importTitle = tx("Import");
    if (stocklocks::RefusedWhileOthersWork({"SP", "SV", "SU", "SI"}, importTitle))
        return;
    pricelistimport::Mode mode = pricelistimport::Mode::NewOnly;
    const char *question = "Naimportovat pouze nové položky ze souboru?";
    if (optVsechnySmazat.Value()) {
        mode = pricelistimport::Mode::WipeAll;
        question = "Provést smazání všech údajů skladu a naimportovat znovu všechny položky ze souboru?";
    } else if (optVsechnyNemazat.Value()) {
        mode = pricelistimport::Mode::ReplaceImported;
        question = "Provést smazání údajů importovaných položek a naimportovat znovu všechny položky ze souboru?";
    }
    auto &msg = platform::messages();
    if (msg.msgBox(tx(question), platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
        return;
    const QString path = txtSoubor.Text();
    if (path.isEmpty() || !modMain::gFso.FileExists(path)) {
        msg.msgBox(tx("Importní soubor nebyl nalezen"), platform::vbExclamation, Caption());
        return;
    }
    pricelistimport::Result result;
    {
        WaitCursor wait;
        showStatus(true);
        modMain::DrawProgressPercent(picStatus, 0, false);
        DoEvents();
        result = pricelistimport::RunImport(path, mode,
                                            [this](float f) { modMain::DrawProgressPercent(picStatus, f, false); });
        showStatus(false);
    }
    const QString crlf = QStringLiteral("\r\n");
    switch (result.status) {
    case pricelistimport::Result::Imported:
        msg.msgBox(modMain::TranslatePrintText(QStringLiteral("Importováno")) + QLatin1Char(' ') + QString::number(result.count) +
                       QLatin1Char(' ') + modMain::TranslatePrintText(QStringLiteral("záznamů.")),
                   platform::vbInformation, Caption());
        return;
    case pricelistimport::Result::NothingNew:
        msg.msgBox(modMain::TranslateText(QStringLiteral("Import neobsahuje žádné ") +
                                          (mode == pricelistimport::Mode::NewOnly ? QStringLiteral("nové ") : QString()) +
                                          QStringLiteral("položky.")),
                   platform::vbInformation, Caption());
        return;
    case pricelistimport::Result::OpenFailed:
    case pricelistimport::Result::ReadFailed:
    case pricelistimport::Result::WriteFailed:
        break;
    }
    DoEvents();
    modMain::SoundBeep(400, 150);
    const char *heading = result.status == pricelistimport::Result::OpenFailed ? "Chyba při otevírání souboru Microsoft Excel."
                          : result.status == pricelistimport::Result::ReadFailed ? "Během importu došlo k chybě: "
                                                                                 : "Chyba při zápisu údajů: ";
    msg.msgBox(modMain::TranslatePrintText(QString::fromUtf8(heading)) + crlf + result.error,
               result.status == pricelistimport::Result::OpenFailed ? platform::vbCritical : platform::vbExclamation,
               Caption());
}

void frmSkladImport::cmdDelete_Click()
{
    // Deleting under a receipt or issue of another station would tear its document apart.
    if (stocklocks::RefusedWhileOthersWork({"SP", "SV", "SU", "SI"}, tx("Smazání dat skladu")))
        return;
    auto &msg = platform::messages();
    auto failed = [&](const QString &error) {
        msg.msgBox(modMain::TranslatePrintText(QStringLiteral("Chyba při zápisu údajů: ")) + QStringLiteral("\r\n") + error,
                   platform::vbExclamation, Caption());
    };
    QString error;
    if (msg.msgBox(tx("Smazat všechna data skladu?"), platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                   tx("Smazání dat skladu")) == platform::vbYes &&
        !pricelistimport::WipeStock(error))
        failed(error);
    if (msg.msgBox(tx("Smazat všechna data z ceníku?"), platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                   tx("Smazání dat ceníku")) == platform::vbYes &&
        !pricelistimport::WipePriceList(error))
        failed(error);
}

void frmSkladImport::picSoubor_Click()
{
    platform::FileDialogRequest req;
    req.title = tx("Vyhledání importního souboru XLS");
    req.filter = tx("Importní XLS") + QStringLiteral(" (*.xls *.xlsx)");
    txtSoubor.setText(platform::dialogs().openFile(req));
}

void frmSkladImport::picHelp_Click()
{
    QStringList lines;
    for (const char *line : {"Funkce vyžaduje sobor ve formátu XLS.", "Sloupce musí obsahovat následující údaje:",
                             "A-Kód položky", "B-Název položky", "C-Měrná jednotka", "D-Množství", "E-Nákupní cena",
                             "F-Fakturační cena 1", "G-Fakturační cena 2", "H-Fakturační cena 3"})
        lines << tx(line);
    platform::messages().msgBox(lines.join(QStringLiteral("\r\n")), platform::vbInformation, Caption());
}
