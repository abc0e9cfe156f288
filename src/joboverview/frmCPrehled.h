#pragma once

// "Celkový přehled": every job of a period beside its carrier orders, their received
// invoices and the job's issued invoices, with the margins. One window per run, a
// child of the main window, opened through Run. Each build writes a private overview
// database in the run's temporary folder, removed by the next build and by the close.
// The build runs in the event of the timer tmr, which Run, the first activation and
// "Obnovení dat" arm.

#include "joboverview/jobOverviewBuild.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::db {
class Workspace;
class Database;
class Recordset;
}

class frmCPrehled : public platform::forms::Form,
                    public platform::forms::OverviewWindow,
                    public platform::forms::LoadedWindow,
                    public platform::forms::JobOverviewCommands {
public:
    // Overview types: the column set and the way rows are shown.
    enum OverviewType : quint8 { Overall = 0, Check = 1 };
    // Periods 1 to 8.
    enum OverviewPeriod : quint8 {
        All = 1, CurrentYear, CurrentHalfYear, CurrentQuarter, PreviousMonth, CurrentMonth, EnteredPeriod, DocumentJob
    };

    frmCPrehled();
    ~frmCPrehled() override;

    // The one window of the run, created on first use.
    static frmCPrehled &instance();
    static frmCPrehled *existing();
    // The overview database's file.
    static QString OverviewFilePath();

    // Opens the overview for the period and type, or rebuilds the open one; pInter is
    // the document whose job period 8 shows.
    void Run(quint8 pFunkce, qint32 pInter, quint8 pTyp);
    bool IsLoaded() const override { return bIsLoaded; }
    quint8 Funkce() const { return funkce_; }
    // Stores the period only: no condition, caption or build follows.
    void setFunkce(quint8 value) { funkce_ = value; }
    void SetTitle();

    // ---- the overview interface
    platform::forms::FlexGrid *flg() override { return &flgGrid; }
    platform::forms::Label *lblVyber() override { return &lblVyberLabel; }
    void cmdRef_Click() override;
    void cmdTiskP_Click() override;
    void cmdEnd_Click() { Unload(); }

    // The build: the overview database from the main data file, then the rows shown.
    void tmr_Timer();

    // ---- state shared by the window's parts
    quint8 nTyp = Overall;
    bool bIsLoaded = false;
    QString cPeriodCondition;
    qint32 nFindJobInter = 0;
    QString cFromPart, cFilter, cSearch, cOrderBy, cFilterText, cSearchText;
    std::vector<std::array<QString, 4>> aSelectionHistory;
    std::shared_ptr<platform::db::Workspace> oOverviewWorkspace;
    std::shared_ptr<platform::db::Database> oOverviewDb;
    std::unique_ptr<platform::db::Recordset> oRows;
    // The invoice currencies of the build, and each job's issued totals per currency.
    QStringList aInvoiceCurrencies;
    joboverview::IssuedByCurrency issuedByCurrency;

    // ---- controls
    platform::forms::FlexGrid flgGrid;
    platform::forms::Label lblVyberLabel;
    platform::forms::FlexGrid flgSoucty;
    platform::forms::PictureBox picFlgToolTip;
    platform::forms::Label lblFlgToolTip;
    platform::forms::CommandButton cmdHledat;
    platform::forms::TimerControl tmr;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdRef, cmdTiskP, cmdEnd;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // The condition of period 7 from the period dialog; false when cancelled.
    bool askPeriod();
    // The condition of the month of the document's job (period 8); false with the
    // message shown when there is none.
    bool documentPeriod(qint32 inter);
    // Releases the overview database and removes its file; errors are passed over.
    void dropOverviewDatabase();

    quint8 funkce_ = 0;
    bool building_ = false;
};
