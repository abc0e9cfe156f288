#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QDate>
#include <map>

using platform::Variant;

namespace reports {

namespace {

std::map<quint8, ReportPrinter> &printerTable()
{
    static std::map<quint8, ReportPrinter> table;
    return table;
}

// Types that print nothing by design; every other type needs its printer.
bool drawsNothing(quint8 type)
{
    return type == 0 || type == 2 || type == 6 || type == 7 || type > 22;
}

} // namespace

void setReportPrinter(quint8 type, ReportPrinter printer)
{
    if (printer.print)
        printerTable()[type] = std::move(printer);
    else
        printerTable().erase(type);
}

bool hasReportPrinter(quint8 type)
{
    return reportPrinter(type) != nullptr;
}

const ReportPrinter *reportPrinter(quint8 type)
{
    const auto it = printerTable().find(type);
    return it == printerTable().end() ? nullptr : &it->second;
}

QString reportFileName(quint8 type, const QString &title, const QDate &day)
{
    QString name = title.trimmed();
    if (name.isEmpty())
        name = type == 14 ? QStringLiteral("Inventura skladu") : QStringLiteral("Sestava %1").arg(type);
    return documentFileName(name, {platform::Variant(day)});
}

QString selectionSql(quint8 type, const QString &cSql)
{
    if (type == 18)
        return QStringLiteral("select a.*, b.prijeti, b.termin from ((f_vyfa a  left outer join s_vazby c on "
                              "a.inter=c.vyf) left outer join f_obja b on c.zak=b.inter) where a.inter in (") +
               cSql + QStringLiteral(") order by a.objzak, b.prijeti");
    return cSql;
}

void InstallReportRenderer()
{
    frmTisk::setRenderer(PrintRenderer::SqlReport, [](frmTisk &f) { return f.RenderSqlReport(); });
    // The printers of one selection, read forward.
    using ListPrinter = void (frmTisk::*)(RowSource &);
    auto list = [](ListPrinter print) {
        return ReportPrinter{true, [print](frmTisk &f, platform::db::Recordset *rs) {
                                 RecordsetRows rows(*rs);
                                 (f.*print)(rows);
                                 return false;
                             }};
    };
    setReportPrinter(1, {true, [](frmTisk &f, platform::db::Recordset *rs) {
                             RecordsetRows rows(*rs);
                             f.PrintReportInvoiceList(rows, false);
                             return false;
                         }});
    setReportPrinter(3, {true, [](frmTisk &f, platform::db::Recordset *rs) {
                             RecordsetRows rows(*rs);
                             f.PrintReportOrderList(rows, false);
                             return false;
                         }});
    setReportPrinter(10, list(&frmTisk::RenderCashDocumentList));
    setReportPrinter(11, list(&frmTisk::PrintReportStockMovements));
    setReportPrinter(12, list(&frmTisk::PrintReportStockState));
    setReportPrinter(15, list(&frmTisk::PrintReportStockMovements));
    // One stock document, its head from the live table (13) or the archive's (16).
    for (quint8 type : {quint8(13), quint8(16)})
        setReportPrinter(type, {false, [](frmTisk &f, platform::db::Recordset *) {
                                    RenderStockDocument(f);
                                    return false;
                                }});
    setReportPrinter(9, {false, [](frmTisk &f, platform::db::Recordset *) { return RenderTurnoverReport(f); }});
    setReportPrinter(14, {false, [](frmTisk &f, platform::db::Recordset *) {
                              RenderStocktakingReport(f);
                              return false;
                          }});
    setReportPrinter(17, list(&frmTisk::RenderPaymentOrderList));
    setReportPrinter(18, list(&frmTisk::RenderHaulageStatement));
    setReportPrinter(19, list(&frmTisk::RenderInvoiceBook));
    setReportPrinter(20, {false, [](frmTisk &f, platform::db::Recordset *) { return RenderReverseChargeReport(f) == 1; }});
    setReportPrinter(21, list(&frmTisk::RenderBankStatementList));
    setReportPrinter(22, {false, [](frmTisk &f, platform::db::Recordset *) { return RenderSalesAnalysis(f) == 1; }});
    setReportPrinter(4, {false, [](frmTisk &f, platform::db::Recordset *) {
                             f.PrintReportUnpaidInvoices();
                             return false;
                         }});
    setReportPrinter(5, {false, [](frmTisk &f, platform::db::Recordset *) {
                             f.PrintReportUnpaidTotals();
                             return false;
                         }});
    setReportPrinter(8, {false, [](frmTisk &f, platform::db::Recordset *) { return f.PrintReportReceivables(); }});
}

} // namespace reports

bool frmTisk::RenderSqlReport()
{
    using namespace platform;
    if (bRenderRunning)
        return false;
    const quint8 type = nSubKind;
    const reports::ReportPrinter *printer = reports::reportPrinter(type);
    if (!printer && !reports::drawsNothing(type)) {
        messages().msgBox(reports::tr("Funkce není dosud implementována"), vbOKOnly, Caption());
        return false;
    }
    // Whatever way the report ends, the window takes options again and the pointer is
    // no longer the hourglass.
    struct Running {
        bool &flag;
        explicit Running(bool &f) : flag(f)
        {
            flag = true;
            forms::setMousePointer(forms::vbHourglass);
        }
        ~Running()
        {
            flag = false;
            forms::setMousePointer(forms::vbDefault);
        }
    } running(bRenderRunning);

    const bool landscape = type == 19;
    // The landscape book has no PDF of its own.
    if (landscape)
        cmdPDF.setEnabled(false);
    if (nDeviceKind == printing::deviceKindPrinter)
        this->printer().setOrientation(landscape ? 2 : 1);
    BeginDocument(landscape);
    nPage = 0;
    cDocFileName = reports::reportFileName(type, DefNadpis, platform::appClock().today());
    try {
        std::unique_ptr<db::Recordset> rs;
        const QString sql = reports::selectionSql(type, cSql);
        if (!sql.isEmpty())
            rs = modMain::gDatabase->OpenRecordset(sql, db::dbOpenSnapshot);
        if (printer) {
            if (printer->takesSelection && !rs)
                throw VbError(91, reports::tr("Sestava nemá výběr záznamů."));
            if (printer->print(*this, rs.get()))
                return false;  // nothing to print; the printer has said so
        }
    } catch (const VbError &e) {
        forms::setMousePointer(forms::vbDefault);
        const QString text =
            e.number() == 482
                ? reports::tr("Tiskárna není připravena. Zkontrolujte stav tiskárny a tisk opakujte.")
                : reports::tr("Chyba při tisku sestavy.") + QStringLiteral("\r\n") + e.description();
        messages().msgBox(text, vbExclamation, Caption());
        return false;
    }
    switch (nDeviceKind) {
    case printing::deviceKindPrinter: EndDocument(); break;
    case printing::deviceKindPreview:
        nPage = 0;
        lbl.setCaption(QStringLiteral("1/%1").arg(preview().pageCount()));
        break;
    default: break;
    }
    return true;
}
