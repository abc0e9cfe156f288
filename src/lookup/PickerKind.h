#pragma once

// The kinds of list the lookup picker frmZobrazCis shows, and the filter texts that
// preset its check boxes.

#include <QString>
#include <QtGlobal>

namespace PickerKind {
enum Value : quint8 {
    Organisation = 0,
    RouteDefinition = 1,
    Job = 2,
    Order = 3,
    IssuedInvoice = 4,
    ReceivedInvoice = 5,
    InvoiceItemSalePrices = 6,
    DocumentHistory = 7,
    AccountingKind = 8,
    PriceListItem = 9,
    StockItem = 10,
    InvoiceItemPurchasePrice = 11,
};
inline constexpr int Count = 12;
} // namespace PickerKind

// Compared exactly: only the listed letters count; any other text is "all".
// For the document history the filter is the document's internal number, or a
// vehicle's after VehicleHistory.
namespace PickerFilter {
inline const QString Customers = QStringLiteral("O");
inline const QString Suppliers = QStringLiteral("D");
inline const QString Fixed = QStringLiteral("X");
inline const QString NotIssued = QStringLiteral("N");
inline const QString PriceListAndDefined = QStringLiteral("C");
inline const QString All = QStringLiteral("B");
inline const QString VehicleHistory = QStringLiteral("K");
} // namespace PickerFilter
