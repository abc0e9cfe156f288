#pragma once

// "Pohyby položek skladu": the stock documents (receipts, issues, stocktaking
// documents) in grid A, chosen by kind, and the lines of the document in grid A's
// current row in grid B. A receipt or an issue opens from here in its window to view
// or correct it; a document dated on or before the last period close, or posted
// without lots, is not corrected.

#include "warehouse/twoGridOverview.h"

#include <array>
#include <memory>

class frmSkladPohyby : public stockOverview::TwoGridOverview, public platform::forms::RecordCommands {
public:
    frmSkladPohyby();
    ~frmSkladPohyby() override;

    static frmSkladPohyby &instance();
    static frmSkladPohyby *existing();

    // The document of grid A's current row: viewed, corrected, or (asked only) deleted.
    void ProPohyb() override;
    void AktPohyb() override;
    void DelPohyb();

    QString BuildSelectA() override;
    QString BuildSelectB() override;
    void ReadFlgB() override;
    void SetupColumnsA(bool bRestoreWidths) override;
    void SetupColumnsB(bool bRestoreWidths) override;

    void chkData_Click();

    std::array<std::unique_ptr<platform::forms::CheckBox>, 3> chkData;

protected:
    void Form_Load() override;
    // A right press on a document: its menu.
    void gridARowPressed() override;
    std::vector<stockOverview::CellField> gridAFields() const override;

private:
    QString rowKind() const;
    // The right that correcting the current row's document asks (none: no correction).
    QString correctionRight() const;
    // Grid B's price column by the current document's kind: an issue's line holds its value.
    QString priceCaptionB() const;
    qint32 rowInter() const;
};
