#pragma once

// The renderer of the invoice-family documents: its state for one render and the
// sections that draw over it on the print window's current device.

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class frmTisk;

namespace invoiceprint {

// The documents of a bulk run: row i (from 1) holds the Inter (column 0) and the
// first and last page of the document (columns 1 and 2); row 0 stays empty.
class BulkList {
public:
    void addDocument(qint32 inter) { rows_.push_back({inter, 0, 0}); }
    qint32 &operator()(int column, int row) { return rows_.at(size_t(row)).at(size_t(column)); }
    qint32 operator()(int column, int row) const { return rows_.at(size_t(row)).at(size_t(column)); }
    int upperRow() const { return int(rows_.size()) - 1; }

private:
    std::vector<std::array<qint32, 3>> rows_{{0, 0, 0}};
};

// The state of one render.
struct InvoiceRender {
    explicit InvoiceRender(frmTisk &window) : f(window) {}
    frmTisk &f;
    std::unique_ptr<platform::db::Recordset> oHead, oItems, oOwnFirm, oOrganisation, oCurrencyRow, oRateRow;
    QString cPrintLanguage;
    int nVatYear = 0;
    QDate dRateDate;
    std::vector<std::array<double, 5>> aVatRecap;
    double nAmountDue = 0, nTotalBeforeAdvance = 0, nBaseTotal = 0, nVatTotal = 0, nGrossTotal = 0;
    quint8 nTextBlockState = 0;
    bool bSummaryPending = false, bClosingTextPending = false;
    quint8 nItemTableResult = 0;
    QString cTitleText;
    const BulkList *bulk = nullptr;  // kind 18
};

// The top of every page of a document after its first: logo, title, frame, the
// variable symbol and page number, the own firm and the partner; the body then
// resumes at y 62.
void printFollowOnHeader(InvoiceRender &r);

// The font size, from 9 points down to 6 at the least, at which every text fits
// the width in bold.
void fitBoldSize(frmTisk &f, std::initializer_list<QString> texts, double width);

} // namespace invoiceprint

namespace invoiceprint {

// Opens the head, lines, currency and rate rows, own firm and partner of the
// document frmTisk.nDocInter, works out the currencies, VAT rates and rate date,
// and makes the three checks; false (the user told why) when it cannot print.
bool loadDocument(InvoiceRender &r);

} // namespace invoiceprint
