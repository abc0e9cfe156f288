#pragma once

// "Stav položek skladu": the stock items in grid A and the lots of the item in grid
// A's current row in grid B; the waiting back-orders are issued and the empty items
// removed from here.

#include "common/modFilter.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <memory>

namespace stockOverview {
struct GridTarget;
}

class frmSkladStav : public platform::forms::Form,
                     public platform::forms::OverviewWindow,
                     public platform::forms::LoadedWindow {
public:
    frmSkladStav();
    ~frmSkladStav() override;

    static frmSkladStav &instance();
    static frmSkladStav *existing();

    bool IsLoaded() const override { return bIsLoaded; }

    platform::forms::FlexGrid *menuGrid() override { return flg; }
    platform::forms::Label *menuLabel() override { return lblVyber; }
    QString SrcPol(int column) override;
    void Vyfiltruj() override;
    void ObnovSirkySloupcu() override;
    void MinulyVyber() override;
    void ZrusVyber() override;
    void Suma() override;
    void cmdRef_Click() override;
    void cmdTiskP_Click() override;
    void cmdHledat_Click() override;

    QString BuildSelectA();
    QString BuildSelectB();
    void ReadFlgA();
    void ReadFlgB();
    void SetupColumnsA(bool bRestoreWidths);
    void SetupColumnsB(bool bRestoreWidths);

    void cmdDovyd_Click();
    void cmdDelete_Click();
    void cmdEnd_Click();
    void flgA_MouseDown(int Button, int Shift, double X, double Y);
    void flgB_MouseDown(int Button, int Shift, double X, double Y);
    void flgA_DblClick();
    // A left click on a header: the column last clicked turns the direction round.
    void headerClick(bool gridA, int col);

    platform::forms::FlexGrid flgA;
    platform::forms::Label lblPZ;
    platform::forms::Label lblVyberA;
    platform::forms::PictureBox picNadpis;
    platform::forms::Label lblNadpis;
    platform::forms::FlexGrid flgB;
    platform::forms::Label lblPZB;
    platform::forms::Label lblVyberB;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdDovyd;
    platform::forms::CommandButton cmdDelete;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat;
    platform::forms::CommandButton cmdTiskP;
    platform::forms::CommandButton cmdEnd;

    platform::forms::FlexGrid *flg = &flgA;
    platform::forms::Label *lblVyber = &lblVyberA;
    int nSloupecVB = 0;
    bool bIsLoaded = false;
    bool bGridAFilled = false;

    QString cOrderA, cOrderB;
    int nSortColA = 1, nSortColB = 1;
    bool bSortAscA = true, bSortAscB = true;
    modFilter::Selection selectionA, selectionB;
    // The name search: grid A's second condition, beside the column filter.
    QString cSearchA, cSearchCaptionA;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;

private:
    QString source(bool gridA, int col) const;
    QString kindOf(bool gridA, int col) const;
    QString currentCode() const;
    void gridMouseDown(bool gridA, int button);

    std::unique_ptr<stockOverview::GridTarget> targetA_, targetB_;
};
