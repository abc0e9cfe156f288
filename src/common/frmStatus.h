#pragma once

// The export of an overview's grid: a small modal progress window with a Stop
// button that writes a TXT or CSV file, or a workbook for the spreadsheet program,
// and hands the result to the program associated with it.

#include "gridexport.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

namespace platform::forms {
class FlexGrid;
}

class frmStatus : public platform::forms::Form {
public:
    // The export kinds of the menu items "Export do TXT", "Export do CSV",
    // "Export do Excel" and "Export do Open Office".
    enum Kind : quint8 { Txt = 0, Csv = 1, Excel = 2, Calc = 3 };

    frmStatus();

    // Exports the grid `flg` of the window (or pGrid) and returns when the window
    // has closed; the callers use no result (0). A text file, as far as it was
    // written, and a completed workbook are opened with their associated program
    // once the window has gone.
    quint8 Init(quint8 pFunkce, platform::forms::Form *pForm, platform::forms::FlexGrid *pGrid = nullptr);

    void UpdateText(const QString &text);
    void Reset();
    bool SaveToText(const QString &pFormat, QChar pOddel);
    bool SaveToXLS();
    bool SaveToOOc();

    // A workbook handed to the spreadsheet program lives in a temporary folder of its
    // own, marked with the run's process, until the program ends. This removes the
    // folders of this run and of runs that no longer go (ended without their exit),
    // at the start and at the exit; another running instance keeps its own.
    static void removeExportFolders();

    platform::forms::Form *sourceForm = nullptr;  // the old frmStatus.Form
    QString filePath;      // the written file, empty until one was begun
    bool stopRequest = false;
    bool completed = false;

    platform::forms::Label lblStatus;
    platform::forms::PictureBox picStatus;
    platform::forms::CommandButton cmdStop;
    platform::forms::TimerControl tmr;

    void cmdStop_Click();
    void tmr_Timer();

protected:
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    bool saveToSheet(gridexport::SheetStyle style);
    bool finish(const gridexport::Result &r);
    gridexport::Progress progress();

    quint8 kind_ = 0;
    platform::forms::FlexGrid *grid_ = nullptr;
    bool running_ = false;
};
