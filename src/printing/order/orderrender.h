#pragma once

// The renderer of orders, jobs and contracts of carriage: its state for one render,
// the column sets of its item table and the sections that draw over it on the print
// window's current device. Its passes, text blocks and page ends are the invoice
// renderer's.

#include "printing/invoice/invoicerender.h"

#include "platform/core/currency.h"
#include "platform/db/dao.h"

#include <QString>
#include <memory>
#include <vector>

class frmTisk;

namespace orderprint {

// The state of one render.
struct OrderRender : invoiceprint::DocumentPass {
    explicit OrderRender(frmTisk &window) : DocumentPass(window) {}
    std::unique_ptr<platform::db::Recordset> oCurrencyRow, oSettings, oOwnFirm, oOrganisation;
    // Exact sums of the printed lines: without VAT, the VAT, and both.
    platform::Currency nTotalBase, nTotalVat, nTotalWithVat;
    // The rest of the document waits for the next page although the lines are done.
    bool bClosingOnNextPage = false;
    // The page was begun for totals that did not fit on the one before: they print
    // here whether they fit or not, so pages never repeat without end.
    bool bFreshBody = false;
    bool bHasLines = false;
    QString cTitleText;
};

// The document's side: 0 job, 1 order (`Strana`).
inline int orderSide(OrderRender &r)
{
    const platform::Variant v = (*r.oHead)[QStringLiteral("Strana")];
    return v.isNull() || v.isEmpty() ? 0 : int(v.toInt64());
}

// Makes the print window render kind 9 through frmTisk.RenderOrder.
void InstallOrderRenderer();

// The eight column sets of the item table.
enum class OrderColumnSet {
    GoodsVat, GoodsVatDiscount, ServicesVat, ServicesVatDiscount, Goods, GoodsDiscount, Services, ServicesDiscount,
};
// The set of a head's `TypObj`, `Dph`, `PDP` and `Sleva`; false for a type that is
// neither goods ("K", "Z") nor services ("S"). A Null discount counts as a discount.
bool orderColumnSet(platform::db::Recordset &head, OrderColumnSet &set);
// The column heads of a set.
std::vector<invoiceprint::ColumnHead> orderColumnHeads(OrderColumnSet set);

// The title key and the file-name prefix of a document side (0 job, 1 order),
// printed as a contract of carriage or not.
struct OrderTitle {
    const char *key;
    QString fileNamePrefix;
};
OrderTitle orderTitle(int side, bool contract);

// The first page down to the body at y 86: logo, title, frame, heading block,
// numbers and dates, the address box.
void printOrderHeading(OrderRender &r);
// The top of every further page down to the body at y 62.
void printOrderContinuationHeader(OrderRender &r);

// The heads, the rule and the rows of the item table; false when the order type
// stops the render (the user was told); `pageBroke` when a text row ran over the
// page bottom (the next page is begun).
bool printOrderItems(OrderRender &r, bool &pageBroke);

// The rounding of the total and the framed total; sets bClosingOnNextPage and
// prints nothing when the totals, the confirmation and the stamp do not fit.
void printOrderTotals(OrderRender &r);
// The confirmation box and the stamp below the total.
void printConfirmationAndStamp(OrderRender &r);

} // namespace orderprint
