#pragma once

// The value types the print window shares with the invoice renderer: the documents
// of a bulk run and the VAT recapitulation of a document.

#include <QtGlobal>
#include <array>
#include <vector>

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

// One entry per VAT rate: the rate in percent; base and VAT in the home currency;
// base and VAT in the currency of the print.
using VatRecapEntry = std::array<double, 5>;
using VatRecap = std::vector<VatRecapEntry>;

} // namespace invoiceprint
