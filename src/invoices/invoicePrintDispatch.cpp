#include "invoicePrintDispatch.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"

using platform::forms::FlexGrid;

namespace invoicePrintDispatch {

bool ConvertibleCurrency(const Variant &mena, const QString &homeCurrency)
{
    return mena.isNull() || mena.isEmpty() || mena.toString().trimmed() == homeCurrency.trimmed();
}

bool AsksForNumber(const Variant &faktura) { return !faktura.isNull() && faktura.toString().trimmed().isEmpty(); }

QString TillReceiptRefusal(const Variant &pdp, const Variant &kc, const Variant &kurz, const Variant &mena,
                           const QString &homeCurrency)
{
    if (!pdp.isNull() && !pdp.isEmpty() && pdp.toBool())
        return QStringLiteral("Zjednodušený daňový doklad nelze vytisknout pro doklad s přenesením daňové povinnosti.");
    if (!kc.isNull() && !kc.isEmpty() && kc.ccur() > platform::Currency::fromInt(10000))
        return QStringLiteral("Zjednodušený daňový doklad nelze vytisknout pro doklad s částkou vyšší než 10 000Kč.");
    // A Null on either side leaves that comparison undecided, which refuses nothing.
    const bool foreignRate = !kurz.isNull() && !kurz.isEmpty() && kurz.toDouble() != 1;
    const bool foreignCurrency = !mena.isNull() && !mena.isEmpty() && mena.toString() != homeCurrency;
    if (foreignRate || foreignCurrency)
        return QStringLiteral("Zjednodušený daňový doklad lze vytisknout pouze pro doklad v domácí měně.");
    return {};
}

bool AsksBeforeBulk(int gridRows) { return gridRows > 10; }

invoiceprint::BulkList BulkListOf(const FlexGrid &grid, int interColumn)
{
    invoiceprint::BulkList list;
    for (int r = 1; r < grid.Rows(); ++r)
        list.addDocument(qint32(modMain::LeadingNumber(grid.TextMatrix(r, interColumn))));
    return list;
}

QString CashDocumentsSql(const QString &interCell)
{
    const double n = modMain::LeadingNumber(interCell);
    // The number as Str writes it: a leading blank when not negative.
    QString number = modMain::InvariantNumberText(n);
    if (n >= 0)
        number.prepend(QLatin1Char(' '));
    return QStringLiteral("Select inter from F_PrijDoklad where interFa=") + number +
           QStringLiteral(" order by inter desc");
}

QString StatementSql(const invoiceList::ListQuery &q)
{
    invoiceList::ListQuery copy = q;
    copy.cSelect = QStringLiteral("Select a.inter");
    return invoiceList::NactiSelect(copy);
}

} // namespace invoicePrintDispatch
