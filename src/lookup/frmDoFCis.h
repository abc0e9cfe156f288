#pragma once

// The picker of unpaid received invoices from which the payment-order editor takes
// its lines. One window serves every payment-order editor: it stays loaded after a
// pick, with its list, filter, sort and current row.
//
//     frmDoFCis &f = frmDoFCis::instance();
//     f.ShowFor(this);
//     if (f.Selected) { row = f.flg.Row(); account = f.flg.TextMatrix(row, 10); ... }
//
// An invoice handed to one caller is not offered to it again (its row is hidden
// while that caller picks), so one payment order never names an invoice twice.
// Picking from an empty list picks nothing: Selected stays False.

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QPointer>
#include <QSet>
#include <map>
#include <memory>

namespace platform::db {
class Recordset;
}

class frmDoFCis : public platform::forms::Form,
                  public platform::forms::OverviewWindow,
                  public platform::forms::LoadedWindow {
    Q_OBJECT
public:
    frmDoFCis();
    ~frmDoFCis() override;

    // The one window of the run, created on first use.
    static frmDoFCis &instance();

    // Shows the picker modally for the caller; returns when it hides or closes.
    void ShowFor(QObject *caller);
    // The caller dropped its line of the invoice: the invoice may be offered to it again.
    void ReleaseInvoice(QObject *caller, qint32 inter);

    bool Selected = false;

    platform::forms::FlexGrid flgGrid;
    platform::forms::Label lblVyberLabel;
    platform::forms::Label lblSeekIt;
    platform::forms::CheckBox chkFaUhraz;
    platform::forms::CheckBox chkFaPrikaz;
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdEnd;

    // The overview interface.
    platform::forms::FlexGrid *flg() override { return &flgGrid; }
    platform::forms::Label *lblVyber() override { return &lblVyberLabel; }
    QString SrcPol(int column) override;
    void ZrusVyber() override;
    void Suma() override;
    bool IsLoaded() const override { return loadedFlag_; }

    // Handlers, public so that tests drive them as the events do.
    void chkFaUhraz_Click() { ZrusVyber(); }
    void chkFaPrikaz_Click() { ZrusVyber(); }
    void cmdAdd_Click() { pick(); }
    void cmdEnd_Click();
    void flg_KeyDown(int &KeyCode, int Shift);
    void flg_KeyPress(int &KeyAscii);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void flg_DblClick() { pick(); }

    // Sorting by a header click on the column, as the left press does.
    void sortByColumn(int column);
    // The filter cycle of a right press on the header of the column.
    void filterColumn(int column);

    const QString &searchText() const { return search_; }
    int sortColumn() const { return sortColumn_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void readList(const QString &condition);
    void fill();
    void hideHandedRows();
    void pick();
    void search();
    qint32 rowInter(int row) const;

    std::unique_ptr<platform::db::Recordset> rs_;
    bool loadedFlag_ = false;
    int sortColumn_ = 0;
    bool sortAscending_ = false;
    QString search_;
    QObject *caller_ = nullptr;
};
