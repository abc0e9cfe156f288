#pragma once

// "Výdej ze skladu": the goods issue window. Each line's item must be stocked; its
// quantity is checked against the stock when it is entered, and its value is taken
// from the item's lots, oldest first. A stored issue is corrected line by line or viewed.

#include "warehouse/stockDocumentWindow.h"

class frmSkladVydej : public StockDocumentWindow {
    Q_OBJECT
public:
    frmSkladVydej();
    ~frmSkladVydej() override;

    static frmSkladVydej &instance();
    static frmSkladVydej *existing();
    // Shows the window for a new issue (Funkce 0), or to correct (1) or view (2) the
    // stored issue inter.
    static void Open(quint8 funkce, qint32 inter = 0);

    void RecalcTotals() override;
    void SaveDocument() override;
    bool PostIssue();
    bool CorrectIssue();

protected:
    modStockLedger::StockDocumentKind kind() const override { return modStockLedger::StockDocumentKind::Issue; }
    QString modeCaption(quint8 funkce) const override;
    bool editableColumn(int col) const override { return col == colCode || col == colQuantity; }
    quint8 pickerKind() const override;
    std::optional<QString> commitCell(int row, int col, const QString &text) override;
    void applyPickedItem(int row, const QString &code) override;

private:
    void fillFromPriceList(int row, const QString &code);
    std::optional<QString> commitQuantity(int row, const QString &text);
};
