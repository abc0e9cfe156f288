#pragma once

// "Ceník": the price-list overview, one MDI child per run. One grid over M_Cenik
// filled from the statement of the selection (pricelistpre), the column filter with
// its history, the name search, the order by a header, the item commands through the
// item window under the lock "SA", the printed list and the barcode labels.

#include "priceListOverview.h"

#include "frames/listOverview.h"
#include "common/modFilter.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <functional>
#include <memory>

namespace platform::db {
class Recordset;
}

class frmSkladCenikPre : public ListOverviewWindow {
public:
    frmSkladCenikPre();
    ~frmSkladCenikPre() override;

    static frmSkladCenikPre &instance();
    static frmSkladCenikPre *existing();

    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdNova, cmdKopie, cmdPro, cmdDelete, cmdAkt;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdTiskEAN, cmdHledat, cmdTiskP, cmdEnd;

    std::unique_ptr<platform::db::Recordset> &rec;

    // ---- the overview interface
    QString SrcPol(int column) override { return aSrcPol_.value(column); }
    QString NactiSelect() override;
    void Vyfiltruj() override;
    void ZrusVyber() override;
    void ObnovSirkySloupcu() override;
    void ReadFlg() override;
    void cmdHledat_Click() override;

    // ---- the item commands (RecordCommands)
    void cmdNova_Click() override;
    void cmdAkt_Click() override;
    void cmdPro_Click() override;
    void cmdDelete_Click() override;
    void cmdKopie_Click() override;

    // ---- handlers, public so that tests drive them as the events do
    void cmdTiskEAN_Click();
    void cmdEnd_Click() { Unload(); }
    void flg_DblClick() override;
    void flg_MouseDown(int Button, int Shift, double X, double Y) override;
    void sortByColumn(int column) override;
    void headerMenu(int column) override;

    const pricelistpre::Selection &selection() const { return sel_; }
    const modFilter::Selection &history() const { return list_.selection; }
    // aColumns(c, 0) and (c, 1) as the last fill built them.
    QString columnSource(int column) const;

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    bool hasRows(const QString &condition) override;
    void refill() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    int typeAheadColumn() const override { return sel_.nSortCol; }

private:
    // Before a fill: the columns of the stock-keeping and VAT settings.
    void prepareFill();
    bool newSelection();
    void requeryAndFill();
    void SetupGridColumns(bool bRestoreSavedWidths);
    QString currentCode() const;
    QString currentName() const;
    void openItem(quint8 mode, const QString &code);
    void changeCurrent(bool focus);
    void rowMenu() override;

    bool bPriceListWithVat_ = false;
    pricelistpre::Selection sel_;
    std::vector<pricelistpre::ColumnSpec> aColumns_;
    QStringList aSrcPol_;
};
