#pragma once

// "Historie pohybů skladové položky": every line of the stock documents that carries
// one item, with its document's number, date, kind and note. It only shows. Its list
// shows its first page at once and the rest once it is read (ListOverview).

#include "common/modFilter.h"
#include "frames/listOverview.h"
#include "warehouse/stockOverview.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <memory>

class frmSkladStavHistorie : public platform::forms::Form,
                             public platform::forms::OverviewWindow,
                             public platform::forms::LoadedWindow {
public:
    frmSkladStavHistorie();
    ~frmSkladStavHistorie() override;

    // Shows the history of the item modally; returns when it is closed.
    static void Zobraz(const QString &code);

    bool IsLoaded() const override { return bIsLoaded; }

    platform::forms::FlexGrid *menuGrid() override { return &flg; }
    platform::forms::Label *menuLabel() override { return &lblVyber; }
    QString SrcPol(int column) override;
    void Vyfiltruj() override;
    void ObnovSirkySloupcu() override;
    void cmdHledat_Click() override;
    void cmdTiskP_Click() override;
    void ReadFlg() override;
    void cmdRef_Click() override;
    void MinulyVyber() override;
    void ZrusVyber() override;
    void Suma() override;

    QString BuildSelect();
    // The rows the fill left for after the first page written now.
    void completeFill() { list_.complete(); }
    bool fillPending() const { return list_.pending(); }
    void SetupColumns(bool bRestoreWidths);
    // A left click on a header: the column last clicked turns the direction round.
    void headerClick(int col);
    // The current row moves to the first row beginning with the typed text.
    void FindTypedRow();
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void cmdEnd_Click();

    platform::forms::FlexGrid flg;
    platform::forms::Label lblPZ;
    platform::forms::Label lblVyber;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat;
    platform::forms::CommandButton cmdTiskP;
    platform::forms::CommandButton cmdEnd;
    stockOverview::HeaderTip tip;

    QString cIdent;
    bool bIsLoaded = false;
    QString cOrder;
    int nSortCol = 1;
    bool bSortAsc = true;
    modFilter::Selection selection;
    QString cSearch, cSearchCaption;
    QStringList aToolTips;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    std::unique_ptr<stockOverview::GridTarget> target_;
    // The list: its first page at once, the rest read in the background.
    ListOverview list_;
};
