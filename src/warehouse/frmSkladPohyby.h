#pragma once

// "Pohyby položek skladu": the stock documents (receipts, issues, stocktaking
// documents) in grid A, chosen by kind, and the lines of the document in grid A's
// current row in grid B. A receipt or an issue opens from here in its window to view
// or correct it; a document dated on or before the last period close, or posted
// without lots, is not corrected.

#include "common/modFilter.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <QPointer>
#include <array>
#include <memory>

namespace stockOverview {
struct GridTarget;
}

class frmSkladPohyby : public platform::forms::Form,
                       public platform::forms::OverviewWindow,
                       public platform::forms::RecordCommands,
                       public platform::forms::LoadedWindow {
public:
    frmSkladPohyby();
    ~frmSkladPohyby() override;

    static frmSkladPohyby &instance();
    static frmSkladPohyby *existing();

    bool IsLoaded() const override { return bIsLoaded; }

    // The grid and label that the column menu works on.
    platform::forms::FlexGrid *menuGrid() override { return flg; }
    platform::forms::Label *menuLabel() override { return lblVyber; }
    QString SrcPol(int column) override;
    void MinulyVyber() override;
    void ZrusVyber() override;
    void Vyfiltruj() override;
    void cmdRef_Click() override;
    void cmdTiskP_Click() override;
    void cmdHledat_Click() override;
    void Suma() override;
    void ObnovSirkySloupcu() override;

    // The document of grid A's current row: viewed, corrected, or (asked only) deleted.
    void ProPohyb() override;
    void AktPohyb() override;
    void DelPohyb();

    QString BuildSelectA();
    QString BuildSelectB();
    void ReadFlgA();
    void ReadFlgB();
    void SetupColumnsA(bool bRestoreWidths);
    void SetupColumnsB(bool bRestoreWidths);

    void chkData_Click();
    void flgA_MouseDown(int Button, int Shift, double X, double Y);
    void flgB_MouseDown(int Button, int Shift, double X, double Y);
    void cmdEnd_Click();

    platform::forms::FlexGrid flgA;
    platform::forms::Label lblPZ;
    platform::forms::Label lblVyberA;
    platform::forms::PictureBox picNadpis;
    platform::forms::Label lblNadpis;
    platform::forms::FlexGrid flgB;
    platform::forms::Label lblPZB;
    platform::forms::Label lblVyberB;
    platform::forms::Frame fraLBtn;
    std::array<std::unique_ptr<platform::forms::CheckBox>, 3> chkData;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat;
    platform::forms::CommandButton cmdTiskP;
    platform::forms::CommandButton cmdEnd;

    // The grid last clicked and its selection label.
    platform::forms::FlexGrid *flg = &flgA;
    platform::forms::Label *lblVyber = &lblVyberA;
    int nSloupecVB = 0;
    bool bIsLoaded = false;
    bool bGridAFilled = false;

    // Order of each grid: the column last clicked and its direction.
    QString cOrderA, cOrderB;
    int nSortColA = 0, nSortColB = 0;
    bool bSortAscA = false, bSortAscB = true;
    modFilter::Selection selectionA, selectionB;
    // The search in the notes: grid A's second condition, beside the column filter.
    QString cSearchA, cSearchCaptionA;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    bool gridAHasRow(bool tell);
    QString rowKind() const;
    qint32 rowInter() const;
    void sortBy(bool gridA, int col);
    void gridMouseDown(bool gridA, int button);
    // The source expressions and kinds of the columns.
    QString source(bool gridA, int col) const;
    QString kindOf(bool gridA, int col) const;

    std::unique_ptr<stockOverview::GridTarget> targetA_, targetB_;
};
