#include "frmStatus.h"

#include "modMain.h"
#include "common/modMain_shell.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>

using namespace platform::forms;

namespace {

class GridSource : public gridexport::Source {
public:
    GridSource(const Form *form, const FlexGrid &grid) : form_(form), grid_(grid) {}
    QString caption() const override { return form_ ? form_->Caption() : QString(); }
    int columnCount() const override { return grid_.Cols(); }
    int rowCount() const override { return grid_.Rows(); }
    int columnWidth(int col) const override { return grid_.ColWidth(col); }
    QString text(int row, int col) const override { return grid_.TextMatrix(row, col); }

private:
    const Form *form_;
    const FlexGrid &grid_;
};

// A file name made of the overview's title.
QString fileNameOf(const QString &caption)
{
    QString n = caption;
    for (QChar bad : QStringLiteral("/\\:*?\"<>|"))
        n.replace(bad, QLatin1Char('-'));
    n = n.trimmed();
    return n.isEmpty() ? QStringLiteral("Export") : n;
}

QString exportFolderPrefix() { return QStringLiteral("Tarvolin-export-"); }

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmStatus::frmStatus()
    : Form(QStringLiteral("frmStatus")), lblStatus(*this, QStringLiteral("lblStatus")),
      picStatus(*this, QStringLiteral("picStatus")), cmdStop(*this, QStringLiteral("cmdStop")),
      tmr(*this, QStringLiteral("tmr"))
{
    setFixedBorder(true);
    setMdiChild(false);
    setBackColor(Qt::white);
    setKeyPreview(true);
    setClientSize(7335, 1710);
    lblStatus.Move(315, 180, 6705, 255);
    lblStatus.setUseMnemonic(false);
    lblStatus.setAlignment(vbCenter);
    lblStatus.setFont(mapFont(QStringLiteral("Arial"), 9.75));
    lblStatus.setBackStyle(0);
    picStatus.Move(315, 540, 6705, 315);
    cmdStop.Move(2925, 1020, 1485, 375);
    cmdStop.setCaption(QStringLiteral("Přerušit"));
    FORMS_ON(cmdStop, Click);
    tmr.setEnabled(false);
    tmr.setInterval(100);
    FORMS_ON(tmr, Timer);
}

quint8 frmStatus::Init(quint8 pFunkce, Form *pForm, FlexGrid *pGrid)
{
    kind_ = pFunkce;
    sourceForm = pForm;
    grid_ = pGrid;
    if (!grid_)
        if (auto *overview = dynamic_cast<OverviewWindow *>(pForm))
            grid_ = overview->flg();
    Show(vbModal);
    return 0;
}

void frmStatus::Form_Activate()
{
    // The export starts shortly after the window has appeared.
    tmr.setEnabled(false);
    tmr.setEnabled(true);
}

void frmStatus::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape)
        stopRequest = true;
}

void frmStatus::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (running_)
        Cancel = 1;  // the window goes only after its export has returned
}

void frmStatus::cmdStop_Click() { stopRequest = true; }

void frmStatus::UpdateText(const QString &text)
{
    lblStatus.setCaption(text);
    DoEvents();
}

void frmStatus::Reset()
{
    modMain::DrawProgressPercent(picStatus, 0, false);
    lblStatus.setCaption(QString());
}

gridexport::Progress frmStatus::progress()
{
    gridexport::Progress p;
    p.rowWritten = [this](int row, int rows) {
        modMain::DrawProgressPercent(picStatus, rows > 1 ? float(row) / float(rows - 1) : 1.0f, false);
        DoEvents();
    };
    p.stopRequested = [this] { return stopRequest; };
    return p;
}

bool frmStatus::finish(const gridexport::Result &r)
{
    if (r.outcome == gridexport::Outcome::Failed) {
        modMain::SoundBeep(400, 150);
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Při exportu dat došlo k chybě.")) +
                                        QStringLiteral("\r\n") + r.error,
                                    platform::vbCritical, modMain::TranslateText(QStringLiteral("Export")));
    }
    completed = r.outcome == gridexport::Outcome::Completed;
    return completed;
}

bool frmStatus::SaveToText(const QString &pFormat, QChar pOddel)
{
    if (!grid_)
        return finish({gridexport::Outcome::Failed, QStringLiteral("Okno nemá přehled k exportu.")});
    const QString caption = sourceForm ? sourceForm->Caption() : QString();
    platform::FileDialogRequest req;
    req.title = caption;
    req.initialFile = fileNameOf(caption) + QLatin1Char('.') + pFormat;
    req.filter = modMain::TranslateText(QStringLiteral("Soubor")) + QLatin1Char(' ') + pFormat + QStringLiteral(" (*.") +
                 pFormat + QLatin1Char(')');
    QString path = platform::dialogs().saveFile(req);
    if (path.isEmpty())
        return false;  // cancelled: no file, no message
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + pFormat;
    WaitCursor wait;
    const gridexport::Result r = gridexport::writeText(GridSource(sourceForm, *grid_), path, pOddel, progress());
    if (r.begun)
        filePath = path;
    return finish(r);
}

bool frmStatus::saveToSheet(gridexport::SheetStyle style)
{
    if (!grid_)
        return finish({gridexport::Outcome::Failed, QStringLiteral("Okno nemá přehled k exportu.")});
    // A new document for the spreadsheet program, in a folder of its own.
    const QString dir = platform::makeRunFolder(exportFolderPrefix());
    if (dir.isEmpty())
        return finish({gridexport::Outcome::Failed, QString::fromLocal8Bit(std::strerror(errno))});
    const QString caption = sourceForm ? sourceForm->Caption() : QString();
    filePath = dir + QLatin1Char('/') + fileNameOf(caption) + QStringLiteral(".xlsx");
    WaitCursor wait;
    const bool ok = finish(gridexport::writeSpreadsheet(GridSource(sourceForm, *grid_), filePath, style, progress()));
    if (!ok) {
        QFile::remove(filePath);
        QDir().rmdir(dir);
    }
    return ok;
}

void frmStatus::removeExportFolders() { platform::removeRunFolders(exportFolderPrefix(), true); }

bool frmStatus::SaveToXLS() { return saveToSheet(gridexport::SheetStyle::Excel); }
bool frmStatus::SaveToOOc() { return saveToSheet(gridexport::SheetStyle::Calc); }

void frmStatus::tmr_Timer()
{
    tmr.setEnabled(false);
    if (running_)
        return;
    running_ = true;
    stopRequest = false;
    static const char *const texts[] = {
        "Probíhá export záznamů do souboru TXT...",
        "Probíhá export záznamů do souboru CSV...",
        "Probíhá export záznamů do aplikace Excel...",
        "Probíhá export záznamů do aplikace OpenOffice Calc...",
    };
    if (kind_ <= 3)
        UpdateText(modMain::TranslateText(QString::fromUtf8(texts[kind_])));
    switch (kind_) {
    case Txt: SaveToText(QStringLiteral("txt"), QLatin1Char('\t')); break;
    case Csv: SaveToText(QStringLiteral("csv"), QLatin1Char(';')); break;
    case Excel: SaveToXLS(); break;
    case Calc: SaveToOOc(); break;
    default: break;
    }
    running_ = false;
    const QString path = filePath;
    // A text file is handed over as far as it was written, after a stop or a failure
    // too (whose message came first); a workbook only when whole. The hand-over comes
    // once the window has gone.
    const bool open = completed || kind_ == Txt || kind_ == Csv;
    Unload();
    if (open && !path.isEmpty())
        QTimer::singleShot(0, qApp, [path] {
            if (QFile::exists(path))
                modMain::OpenWithShell(path);
        });
}
