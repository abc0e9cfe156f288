#pragma once

// "Historie změn dokladů": every recorded event of S_Aktualizace in one grid, with the
// header sort, the column filters, the search in the descriptions, the type-ahead jump,
// printing, export and the deletion of the whole history. One window per run, a child
// of the main window.

#include "settings/modHistorieZmen.h"

#include "frames/listOverview.h"
#include "common/modFilter.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <memory>

namespace platform::db {
class Recordset;
}

class frmHistorieZmen : public platform::forms::Form,
                        public platform::forms::OverviewWindow,
                        public platform::forms::LoadedWindow,
                        public modFilter::FilterTarget {
public:
    frmHistorieZmen();
    ~frmHistorieZmen() override;

    // The one window of the run, created on first use.
    static frmHistorieZmen &instance();
    static frmHistorieZmen *existing();
    // The main window's item: shown maximised, or brought to the front when open.
    static void ShowFromMenu();

    platform::forms::FlexGrid flgGrid;
    platform::forms::Label lblPZ;
    platform::forms::Label lblVyberLabel;
    platform::forms::CommandButton cmdSmazat;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat, cmdTiskP, cmdEnd;

private:
    ListOverview list_;

public:
    // The rows the grid shows.
    std::unique_ptr<platform::db::Recordset> &oList;

    // ---- the overview interface (no earlier selections, no cell filter)
    platform::forms::FlexGrid *flg() override { return &flgGrid; }
    platform::forms::Label *lblVyber() override { return &lblVyberLabel; }
    QString SrcPol(int column) override { return modHistorieZmen::ColumnAt(column).srcPol; }
    void ZrusVyber() override;
    void Suma() override;
    void ObnovSirkySloupcu() override;
    void ReadFlg() override;
    void cmdHledat_Click() override;
    void cmdTiskP_Click() override;
    void cmdRef_Click() override;
    bool IsLoaded() const override { return bIsLoaded; }

    // Writes the rows the fill left for after the first page; nothing when none wait.
    void completeFill() { list_.complete(); }

    void SetupGrid(bool storedWidths);
    void FindTypedText();

    // ---- handlers, public so that tests drive them as the events do
    void cmdSmazat_Click();
    void cmdEnd_Click() { Unload(); }
    void flg_KeyPress(int &KeyAscii);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    // A left click on the header of the column (the sort).
    void sortByColumn(int column);
    // A right click on the header of the column (the column menu and its filter).
    void headerMenu(int column);

    const modHistorieZmen::Selection &selection() const { return sel_; }
    // The type-ahead text, shown in panel 1 of the main window's status bar.
    const QString &typedText() const { return typed_; }

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    bool hasRows(const QString &condition) override;
    void refill() override;

    bool bIsLoaded = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // Opens the list of the selection and refills the grid; false (with the engine's
    // text) when the database refused it.
    bool newSelection();
    void setStatus();

    modHistorieZmen::Selection sel_;
    QString typed_;
};
