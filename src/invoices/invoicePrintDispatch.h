#pragma once

// What the invoice prints decide without a window: the station's copy of an invoice's
// lines that the invoice documents print from, the tests of the conversion into another
// currency and of the till receipt, the bulk list and the statements of the list
// reports. The texts answered are the base texts; the windows translate them.

#include "invoiceList.h"

#include "platform/core/variant.h"
#include "printing/invoice/invoicetypes.h"
#include "printing/invoice/workingcopy.h"

#include <QString>

namespace platform::db {
class Database;
}
namespace platform::forms {
class FlexGrid;
}

namespace invoicePrintDispatch {

using platform::Variant;

using invoiceprint::RebuildWorkingCopy;
using invoiceprint::WorkingCopyName;

// Whether an invoice of this currency may be printed converted into another one: only
// one in the home currency (both trimmed); a Null currency passes.
bool ConvertibleCurrency(const Variant &mena, const QString &homeCurrency);

// Whether the till receipt first asks about the missing invoice number (a Null number
// does not ask).
bool AsksForNumber(const Variant &faktura);
// Why the till receipt cannot be printed, the first failing test: reverse charge, an
// amount above 10 000, a foreign currency or rate (compared as stored); empty when it
// can. Null values refuse nothing by themselves.
QString TillReceiptRefusal(const Variant &pdp, const Variant &kc, const Variant &kurz, const Variant &mena,
                           const QString &homeCurrency);

// The bulk print asks first when the grid has more than 10 rows (its caption row counted).
bool AsksBeforeBulk(int gridRows);
// Grid rows 1.. in their order, with the internal number of each from the column.
invoiceprint::BulkList BulkListOf(const platform::forms::FlexGrid &grid, int interColumn);

// The cash documents of the invoice whose internal number the cell holds, newest first.
QString CashDocumentsSql(const QString &interCell);

// The list statement narrowed to the internal numbers, for the invoicing statement;
// the query itself is left as it was.
QString StatementSql(const invoiceList::ListQuery &q);

} // namespace invoicePrintDispatch
