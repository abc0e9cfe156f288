#pragma once

// "Celkový přehled": every job of a period beside its carrier orders, their received
// invoices and the job's issued invoices, with the margins. One window per run, a
// child of the main window, opened through Run. Each build writes a private overview
// database in the run's temporary folder, removed by the next build and by the close.
// The build runs in the event of the timer tmr, which Run, the first activation and
// "Obnovení dat" arm.

#include "joboverview/jobOverviewBuild.h"
#include "joboverview/jobOverviewGrid.h"

#include "common/modFilter.h"
#include "common/overviewGrid.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class frmFakturyPreVyf;
class frmObjednavkyPre;

namespace platform {
class VbError;
}
namespace platform::db {
class Workspace;
class Database;
class Recordset;
}

class frmCPrehled : public platform::forms::Form,
                    public platform::forms::OverviewWindow,
                    public platform::forms::LoadedWindow,
                    public platform::forms::JobOverviewCommands,
                    public modFilter::FilterTarget {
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
    // The sort expression of a column once the grid has been filled; empty before.
    QString SrcPol(int column) override { return column >= 0 && column < joboverview::kGridColumns ? aDocColumns[size_t(column)] : QString(); }
    void ObnovSirkySloupcu() override;
    // Fills the grid from oRows at its position: the first page now, the rest once it is
    // read, each row's cells made when first needed; then backgrounds, the job found
    // again, merged cells, and the colours and sums from the list's values.
    void ReadFlg() override;
    void Vyfiltruj() override;
    void MinulyVyber() override;
    void ZrusVyber() override;
    void Suma() override;
    // The long text behind a column, searched for the typed text: the jobs found shown.
    void cmdHledat_Click() override;
    void SearchInTexts(int index);

    // ---- the documents of the current row
    // Kind "Z", "O", "D" or "V", the listed document or 0 for the row's; actions 0 update,
    // 1 view, 2 copy, 3 delete, 4 print, 5 find in its overview, 7 remove its link.
    void ExtFunkce(const QString &kind, qint32 inter, int action) override;
    // 0 loading, 1 unloading, 2 accompanying text, 3 the issued invoice's note, 4 the job's.
    void ZobrazText(int index) override;
    // The document of column 0 to 3 viewed.
    void ZobrazDoklad(int column);
    void flg_DblClick();

    // ---- the grid's mouse and keys
    void flg_KeyPress(int &KeyAscii);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void flg_MouseMove(int Button, int Shift, double X, double Y);
    // A left click on the header of the column (the order), a right click (the column
    // menu); the document popup over the current row.
    void sortByColumn(int column);
    void headerMenu(int column);
    void rowMenu();
    // Popup_CP prepared for the current row: the order and received-invoice items, and the
    // issued invoices listed one by one for a job with several.
    void preparePopup();
    // A text search finding at most this many jobs reads their rows at once, not in the
    // background (tests compare both ways).
    static qsizetype searchReadAtOnce;
    // Writes the rows the fill left for after the first page.
    void completeFill() { fill_.complete(); }
    bool fillPending() const { return fill_.pending(); }
    const QString &typedText() const { return typed_; }

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    QString columnExpression(int column) override;
    bool hasRows(const QString &condition) override;
    bool hasRowsWith(const QString &condition, const QString &search);
    void refill() override;

    // The build: the overview database from the main data file, then the rows shown.
    void tmr_Timer();

    // ---- state shared by the window's parts
    quint8 nTyp = Overall;
    bool bIsLoaded = false;
    QString cPeriodCondition;
    qint32 nFindJobInter = 0;
    // The statement's select, from and order parts; the column filter and the text search
    // with their wordings and history.
    joboverview::Query query;
    modFilter::Selection selection;
    // Behind each shown column: its Prehled column or expression and its kind (N, D, "").
    std::array<std::array<QString, 2>, joboverview::kShownColumns> aColumnMap;
    std::array<QString, joboverview::kGridColumns> aDocColumns;
    QStringList aColumnTips;
    std::shared_ptr<platform::db::Workspace> oOverviewWorkspace;
    std::shared_ptr<platform::db::Database> oOverviewDb;
    std::unique_ptr<platform::db::Recordset> oRows;
    // The invoice currencies of the build, each job's issued totals per currency (also as
    // the sums look them up), and the documents of its rows as the sums take them.
    QStringList aInvoiceCurrencies;
    joboverview::IssuedByCurrency issuedByCurrency;
    joboverview::IssuedTotals issuedTotals;
    joboverview::BuiltDocuments builtDocuments;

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
    // Lays out both grids for nTyp, with the remembered widths where asked.
    void SetupColumns(bool bApplySavedWidths);
    QString widthsKey() const;
    // Opens the statement of the selection into oRows and fills the grid; the engine's
    // text in *error (the grid and its rows stay) when the database refuses it.
    bool openRows(QString *error);
    // The same, the engine's text told under the window's caption.
    bool openRowsOrTell();
    // The opened rows of the statement composed as q into the grid.
    void showRows(const joboverview::Query &q, std::unique_ptr<platform::db::Recordset> rs);
    void rowWritten(int row);
    // The marks of a row written through the selection (with FillStyle flexFillRepeat).
    void formatRow(int row, const joboverview::RowMarks &marks);
    // Rows first to last coloured over the chain's columns, or their column in italics.
    void colourRows(int first, int last, const QColor &fore);
    void italicRows(int first, int last, int column);
    // Runs write and puts the current cell, the selection and FillStyle back.
    template <typename F> void keepingCursor(F &&write);
    // The rows written while the list arrived, without their colour and italics.
    void clearPageMarks();
    void finishFill();
    void fillFailed(const platform::VbError &e);
    // A key of the current row: 4 the job, 3 the order, 2 the received, 1 the issued
    // invoice (counted from the last column); 0 for no row or a text that is no number.
    qint32 rowKey(int fromEnd) const;
    // True with rows; else "Žádný záznam" told.
    bool hasDataRow();
    void orderAction(bool job, qint32 n, int action);
    void invoiceAction(bool received, qint32 n, int action);
    void removeOrderLink(frmObjednavkyPre &orders, qint32 n);
    void removeInvoiceLink(frmFakturyPreVyf &invoices, bool received, qint32 n);
    // The link rows deleted in one transaction, the removal told; false (told) on an error.
    bool deleteLinks(const QStringList &statements);

    // The condition of period 7 from the period dialog; false when cancelled.
    bool askPeriod();
    // The condition of the month of the document's job (period 8); false with the
    // message shown when there is none.
    bool documentPeriod(qint32 inter);
    // Releases the overview database and removes its file; errors are passed over.
    void dropOverviewDatabase();

    quint8 funkce_ = 0;
    bool building_ = false;

    overviewgrid::StagedFill fill_;
    // The values of the list's row written last while the list still arrives, and the
    // rows marked from them then (they are marked again once the list is whole).
    std::shared_ptr<joboverview::GridRow> current_;
    int pageRows_ = 0;
    int fillCol_ = 0, fillTop_ = 1;
    bool fillFinds_ = false, fillActivated_ = false;
    bool inHeaderMenu_ = false;
    int tipColumn_ = -1;
    QString typed_;
};
