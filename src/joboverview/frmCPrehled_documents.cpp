// The documents of a row of the job overview: the actions on the job, the order and the
// invoices through the kept orders and invoice overviews, the link removals, the views of
// the documents, their long texts, and the search in the long texts.

#include "joboverview/frmCPrehled.h"

#include "lookup/frmPopis.h"
#include "common/gridCellEditor.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/saveTransaction.h"
#include "invoices/frmFakturyPreVyf.h"
#include "orders/frmObjednavkyPre.h"
#include "printing/frmTisk.h"
#include "printing/invoice/workingcopy.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

void tone() { gridcell::GridCellEditor::beep(); }

} // namespace

qint32 frmCPrehled::rowKey(int fromEnd) const
{
    const int row = flgGrid.Row();
    if (row < flgGrid.FixedRows() || row >= flgGrid.Rows())
        return 0;
    bool ok = false;
    const qint32 v = flgGrid.TextMatrix(row, flgGrid.Cols() - fromEnd).trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool frmCPrehled::hasDataRow()
{
    completeFill();
    if (flgGrid.Rows() > flgGrid.FixedRows())
        return true;
    platform::messages().msgBox(tx("Žádný záznam"), platform::vbExclamation, Caption());
    return false;
}

// ---- the actions ------------------------------------------------------------------------------

void frmCPrehled::ExtFunkce(const QString &kind, qint32 inter, int action)
{
    completeFill();
    // The key of each kind, counted from the last column.
    int fromEnd = 0;
    if (kind == QLatin1String("Z"))
        fromEnd = 4;
    else if (kind == QLatin1String("O"))
        fromEnd = 3;
    else if (kind == QLatin1String("D"))
        fromEnd = 2;
    else if (kind == QLatin1String("V"))
        fromEnd = 1;
    else
        return;
    const qint32 n = inter != 0 ? inter : rowKey(fromEnd);
    if (n <= 0) {
        tone();
        return;
    }
    if (fromEnd >= 3)
        orderAction(fromEnd == 4, n, action);
    else
        invoiceAction(fromEnd == 2, n, action);
}

void frmCPrehled::orderAction(bool job, qint32 n, int action)
{
    frmObjednavkyPre &orders = modMain::gJobOrderList();
    orders.setStrana(job ? 0 : 1);
    switch (action) {
    case 0: orders.AktObj(n); break;
    case 1: orders.ProObj(n); break;
    case 2: orders.KopObj(n); break;
    case 3: {
        if (!orders.changeAllowed())
            return;
        const QString question = QStringLiteral("Opravdu zrušit ") +
                                 (job ? QStringLiteral("zakázku") : QStringLiteral("objednávku")) + QLatin1Char('?');
        if (platform::messages().msgBox(modMain::TranslateText(question), platform::vbYesNo | platform::vbQuestion,
                                        tx("Zrušení dokladu")) != platform::vbYes)
            return;
        orders.DelObj(n);
        // Whatever the overview did (a lock may have refused it), the rows show the data file.
        cmdRef_Click();
        break;
    }
    case 4:
        try {
            invoiceprint::RebuildWorkingCopy(*modMain::gDatabase, n, QStringLiteral("F_ObjB"));
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
            return;
        }
        frmTisk::instance().TiskObjednavky(1, n, QString());
        break;
    case 5: orders.NajdiObj(n); break;
    case 7:
        if (!job)
            removeOrderLink(orders, n);
        break;
    default: break;
    }
}

void frmCPrehled::invoiceAction(bool received, qint32 n, int action)
{
    frmFakturyPreVyf &invoices = modMain::gJobInvoiceList();
    invoices.setSmer(received ? QStringLiteral("P") : QStringLiteral("V"));
    switch (action) {
    case 0: invoices.AktFa(n); break;
    case 1: invoices.ProFa(n); break;
    case 2: invoices.KopFa(n); break;
    case 3:
        if (!invoices.changeAllowed())
            return;
        if (platform::messages().msgBox(tx("Opravdu zrušit fakturu?"), platform::vbYesNo | platform::vbQuestion,
                                        tx("Zrušení faktury")) != platform::vbYes)
            return;
        invoices.DelFa(n);
        cmdRef_Click();
        break;
    case 4: invoices.Tisk(1, std::nullopt, n); break;
    case 5: invoices.NajdiFa(n); break;
    case 7: removeInvoiceLink(invoices, received, n); break;
    default: break;
    }
}

bool frmCPrehled::deleteLinks(const QStringList &statements)
{
    try {
        modMain::ExecuteInOneTransaction(statements);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, tx("Zrušení vazby"));
        return false;
    }
    platform::messages().msgBox(tx("Vazba byla zrušena. Změny se projeví po novém načtení přehledu"),
                                platform::vbInformation, tx("Zrušení vazby"));
    return true;
}

void frmCPrehled::removeOrderLink(frmObjednavkyPre &orders, qint32 n)
{
    // Refused before the questions, as every change of orders.
    if (!orders.changeAllowed())
        return;
    const QString title = tx("Zrušení vazby");
    if (platform::messages().msgBox(tx("Opravdu zrušit vazbu mezi objednávkou a zakázkou?"),
                                    platform::vbYesNo | platform::vbQuestion, title) != platform::vbYes)
        return;
    if (platform::messages().msgBox(tx("Upozornění") + QStringLiteral("\r\n") +
                                        tx("Pokud zrušíte tuto vazbu, bude zrušena také vazba na přijatou fakturu. Pokračovat?"),
                                    platform::vbYesNo | platform::vbExclamation, title) != platform::vbYes)
        return;
    QStringList statements{QStringLiteral("delete from s_vazby where Obj=%1 AND Zak=%2").arg(n).arg(rowKey(4))};
    // The row's received invoice loses its order too; the order's other invoices keep theirs.
    if (const qint32 d = rowKey(2); d > 0)
        statements << QStringLiteral("delete from s_vazby where Obj=%1 AND Dof=%2").arg(n).arg(d);
    // Both links go, or neither.
    deleteLinks(statements);
}

void frmCPrehled::removeInvoiceLink(frmFakturyPreVyf &invoices, bool received, qint32 n)
{
    // Refused before the question, as every change of invoices of that direction.
    if (!invoices.changeAllowed())
        return;
    const QString question = received ? tx("Opravdu zrušit vazbu mezi přijatou fakturou a objednávkou?")
                                      : tx("Opravdu zrušit vazbu mezi vydanou fakturou a zakázkou?");
    if (platform::messages().msgBox(question, platform::vbYesNo | platform::vbQuestion, tx("Zrušení vazby")) !=
        platform::vbYes)
        return;
    deleteLinks({received ? QStringLiteral("delete from s_vazby where Dof=%1 AND Obj=%2").arg(n).arg(rowKey(3))
                          : QStringLiteral("delete from s_vazby where Vyf=%1 AND Zak=%2").arg(n).arg(rowKey(4))});
}

// ---- views and texts --------------------------------------------------------------------------

void frmCPrehled::ZobrazDoklad(int column)
{
    if (!hasDataRow() || column < 0 || column > 3)
        return;
    // Columns 0 to 3 name the job, the order, the received and the issued invoice.
    const qint32 n = rowKey(4 - column);
    if (n <= 0) {
        platform::messages().msgBox(tx("Žádný záznam"), platform::vbExclamation, Caption());
        return;
    }
    if (column < 2) {
        frmObjednavkyPre &orders = modMain::gJobOrderList();
        orders.setStrana(quint8(column));
        orders.ProObj(n);
        return;
    }
    frmFakturyPreVyf &invoices = modMain::gJobInvoiceList();
    invoices.setSmer(column == 2 ? QStringLiteral("P") : QStringLiteral("V"));
    invoices.ProFa(n);
}

void frmCPrehled::ZobrazText(int index)
{
    static const char *const kFields[] = {"text1", "text2", "text3", "Pozn", "Pozn"};
    if (!hasDataRow() || index < 0 || index > 4)
        return;
    const QString sql = index == 3 ? QStringLiteral("Select Pozn from f_vyfa where inter=%1").arg(rowKey(1))
                                   : QStringLiteral("Select %1 from f_obja where inter=%2")
                                         .arg(QLatin1String(kFields[index]))
                                         .arg(rowKey(4));
    QString text;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF()) {
            platform::messages().msgBox(tx("Žádný záznam"), platform::vbExclamation, Caption());
            return;
        }
        const platform::Variant v = rs->Fields(0).Value();
        text = v.isNull() || v.isEmpty() ? QString() : v.toString();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
        return;
    }
    QPointer<frmPopis> popis = new frmPopis;
    popis->Zobraz(2, 0, 0, false, text);
    if (popis && !popis->isUnloaded())
        popis->Unload();
}

void frmCPrehled::flg_DblClick()
{
    completeFill();
    const int column = flgGrid.MouseCol();
    const int row = flgGrid.MouseRow();
    switch (column) {
    case 0:
    case 1:
    case 2: ZobrazDoklad(column); break;
    case 3:
        if (row >= flgGrid.FixedRows() && row < flgGrid.Rows() &&
            flgGrid.TextMatrix(row, 3).endsWith(QChar(joboverview::kSeveralInvoicesMarker)))
            tone();
        else
            ZobrazDoklad(3);
        break;
    case 7: ZobrazText(0); break;
    case 9: ZobrazText(1); break;
    case 11: ZobrazText(3); break;
    case 12: ZobrazText(4); break;
    case 36: ZobrazText(2); break;
    default: break;
    }
}

// ---- the text search --------------------------------------------------------------------------

// A few thousand rows.
qsizetype frmCPrehled::searchReadAtOnce = 2000;

void frmCPrehled::cmdHledat_Click()
{
    const int index = joboverview::SearchTextIndex(nSloupecV);
    if (index >= 0)
        SearchInTexts(index);
}

void frmCPrehled::SearchInTexts(int index)
{
    completeFill();
    const QString typed = platform::input().inputBox(QStringLiteral("Zadejte hledaný text"),
                                                     QStringLiteral("Vyhledat v textu"), QString());
    if (typed.isEmpty())
        return;
    QStringList keys;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(joboverview::TextSearchSql(index, typed), platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            keys << QString::number(rs->Fields(0).Value().clng());
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
        return;
    }
    if (keys.isEmpty()) {
        platform::messages().msgBox(tx("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly, tx("Vyhledání faktur"));
        return;
    }
    const QString condition = joboverview::TextSearchCondition(keys);
    // The rows of a few jobs are read at once: sooner than a read in the background,
    // whose two connections and two sorts cost more than such a list. Their first row
    // tells whether any is in the overview; a refused statement takes the general way,
    // which tells what it told.
    joboverview::Query q = query;
    std::unique_ptr<platform::db::Recordset> rows;
    if (oOverviewDb && keys.size() <= searchReadAtOnce) {
        try {
            rows = oOverviewDb->OpenRecordset(joboverview::ComposeSelect(q, selection.condition(), condition),
                                              platform::db::dbOpenSnapshot);
        } catch (const platform::VbError &) {
            rows.reset();
        }
    }
    // Found only outside the overview: told as a filter that finds nothing, and nothing changes.
    if (rows ? rows->EOF() : !oOverviewDb || !hasRowsWith(selection.condition(), condition)) {
        platform::messages().msgBox(tx("Zadané podmínce neodpovídá žádný záznam."), platform::vbInformation,
                                    tx("Výběr záznamů"));
        return;
    }
    const modFilter::Selection kept = selection;
    selection.takeSearch(condition, joboverview::TextSearchWording(index, typed));
    if (rows) {
        showRows(q, std::move(rows));
    } else if (!openRowsOrTell()) {
        selection = kept;
        return;
    }
    SetupColumns(true);
}
