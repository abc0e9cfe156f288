#pragma once

// "Stav položek skladu": the stock items in grid A and the lots of the item in grid
// A's current row in grid B; the waiting back-orders are issued and the empty items
// removed from here.

#include "warehouse/twoGridOverview.h"

class frmSkladStav : public stockOverview::TwoGridOverview {
public:
    frmSkladStav();
    ~frmSkladStav() override;

    static frmSkladStav &instance();
    static frmSkladStav *existing();

    QString BuildSelectA() override;
    QString pageSelectA() override;
    QString BuildSelectB() override;
    void ReadFlgB() override;
    void SetupColumnsA(bool bRestoreWidths) override;
    void SetupColumnsB(bool bRestoreWidths) override;

    void cmdDovyd_Click();
    void cmdDelete_Click();
    void flgA_DblClick();

    platform::forms::CommandButton cmdDovyd;
    platform::forms::CommandButton cmdDelete;

protected:
    void Form_Load() override;
    std::vector<stockOverview::CellField> gridAFields() const override;

private:
    QString currentCode() const;
    // Grid A's selection and search, each " and (...)".
    QString conditionsA() const;
};
