#pragma once

// "Příjem na sklad": the goods receipt window. A new receipt is filled with its
// supplier, date and lines and posted into the stock ledger; a stored one is corrected
// line by line or viewed. Each line's item must be in the price list.

#include "warehouse/stockDocumentWindow.h"

class frmSkladPrijem : public StockDocumentWindow {
    Q_OBJECT
public:
    frmSkladPrijem();
    ~frmSkladPrijem() override;

    // The station's window, created on first use.
    static frmSkladPrijem &instance();
    static frmSkladPrijem *existing();
    // Shows the window for a new receipt (Funkce 0), or to correct (1) or view (2) the
    // stored receipt inter.
    static void Open(quint8 funkce, qint32 inter = 0);

    void RecalcTotals() override;
    void SaveDocument() override;
    bool PostReceipt();
    bool CorrectReceipt();

    platform::forms::Label Label20;
    platform::forms::TextBox txtIcoOdb;
    platform::forms::CommandButton cmdIco;
    platform::forms::Label Label2;
    platform::forms::TextBox txtNazev;
    platform::forms::Label Label25;
    platform::forms::TextBox txtFaktura;
    platform::forms::Label Label28;
    platform::forms::Label lblC;

    bool bIcoChanged = false;

    void cmdIco_Click();
    void txtIcoOdb_GotFocus();
    void txtIcoOdb_Change();
    void txtIcoOdb_KeyDown(int &KeyCode, int Shift);
    void txtIcoOdb_LostFocus();
    // The supplier by the company ID in the box; a new one may be entered.
    void LookUpSupplier();

protected:
    modStockLedger::StockDocumentKind kind() const override { return modStockLedger::StockDocumentKind::Receipt; }
    QString modeCaption(quint8 funkce) const override;
    bool editableColumn(int col) const override { return col == colCode || col == colQuantity || col == colPrice; }
    quint8 pickerKind() const override;
    void loadHeadExtra(platform::db::Recordset &head) override;
    void setViewOnly() override;
    void clearHeadExtra() override;
    std::optional<QString> commitCell(int row, int col, const QString &text) override;
    void applyPickedItem(int row, const QString &code) override;
    void rowChanged() override;

private:
    // The item's name, unit and purchase price into the row; false when it is not in the price list.
    bool fillFromPriceList(int row, const QString &code);
    bool findSupplier(const QString &ico);
};
