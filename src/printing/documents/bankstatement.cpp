// A stored bank statement: its head, then its lines in three-line rows under
// headings that repeat on every page, each page closed by the report foot.

#include "documentframe.h"

#include "printing/frmTisk.h"
#include "printing/reports/reports.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vbformat.h"
#include "platform/db/dao.h"

using platform::Variant;
using namespace documents;

namespace {

// Grouped by blanks whatever the thousands setting says.
QString statementAmount(const Variant &v)
{
    return platform::vbFormat(v, QStringLiteral("### ### ### ##0.00")).trimmed();
}

void printHead(frmTisk &f, platform::db::Recordset &head)
{
    auto caption = [&](const char *text, float x, float lineStep, float y) {
        f.PrintText(programText(text), x, lineStep, y);
    };
    auto value = [&](const QString &text, float x, int align = 0) {
        f.PrintText(text, x, 0, f.nLineY, true, 0, false, 0, align);
    };
    caption("Č.výpisu:", 5, 0, 15);
    value(textOf(head[QStringLiteral("CVypisu")]), 23);
    caption("Číslo účtu:", 80, 0, f.nLineY);
    value(textOf(head[QStringLiteral("Ucet")]), 105);
    caption("Ze dne:", 5, -1, -1);
    value(dayText(head[QStringLiteral("DVypisu")]), 23);
    caption("Název klienta:", 80, 0, f.nLineY);
    value(textOf(head[QStringLiteral("Nazev")]), 105);
    caption("Starý zůstatek:", 5, 10, -1);
    value(statementAmount(head[QStringLiteral("SZustatek")]), 55, 1);
    caption("Datum starého zůstatku:", 80, 0, f.nLineY);
    value(dayText(head[QStringLiteral("DSZustatku")]), 120);
    caption("Obraty debet:", 5, -1, -1);
    value(statementAmount(head[QStringLiteral("Debet")]), 55, 1);
    caption("Měna:", 80, 0, f.nLineY);
    value(textOf(head[QStringLiteral("Mena")]), 92);
    caption("Obraty kredit:", 5, -1, -1);
    value(statementAmount(head[QStringLiteral("Kredit")]), 55, 1);
    const Variant rate = head[QStringLiteral("Kurz")];
    if (!rate.isNull() && !rate.isEmpty() && rate.toDouble() != 1) {
        caption("Kurz:", 80, 0, f.nLineY);
        value(platform::vbFormat(rate, QStringLiteral("#0.000000")), 92);
    }
    caption("Nový zůstatek:", 5, -1, -1);
    value(statementAmount(head[QStringLiteral("NZustatek")]), 55, 1);
}

void printHeadings(frmTisk &f)
{
    auto at = [&](const char *text, float x, int align = 0) {
        f.PrintText(programText(text), x, 0, f.nLineY, true, 0, false, 0, align);
    };
    f.PrintText(programText("Datum"), 5, 10, -1, true);
    at("Popis", 30);
    at("Var.symbol", 80);
    at("Debet", 140, 1);
    at("Kredit", 170, 1);
    f.PrintText(programText("splatnosti"), 5, -1, -1, true);
    at("Protiúčet", 30);
    at("Konst.symbol", 80);
    at("(na vrub)", 140, 1);
    at("(ve prospěch)", 170, 1);
    f.PrintText(programText("Doklad"), 30, -1, -1, true);
    at("Spec.symbol", 80);
    const float third = f.nLineY;
    f.DrawLine(5, third + 4.5f, 195, third + 4.5f);
    f.nLineY = third + 1;
}

void printRow(frmTisk &f, platform::db::Recordset &lines)
{
    auto at = [&](const Variant &v, float x, int align = 0) {
        f.PrintText(v, x, 0, f.nLineY, false, 0, false, 0, align);
    };
    f.PrintText(shortDateText(lines[QStringLiteral("DSplatnosti")]), 5, 5, -1);
    at(lines[QStringLiteral("DUdaje")], 30);
    at(lines[QStringLiteral("VS")], 80);
    const Variant amount = lines[QStringLiteral("Castka")];
    if (!amount.isNull() && !amount.isEmpty())
        at(statementAmount(amount), amount.toDouble() < 0 ? 140 : 170, 1);
    f.PrintText(lines[QStringLiteral("Protiucet")], 30, -1, -1);
    at(lines[QStringLiteral("KS")], 80);
    f.PrintText(lines[QStringLiteral("Doklad")], 30, -1, -1);
    at(lines[QStringLiteral("SS")], 80);
}

} // namespace

bool frmTisk::RenderBankStatement()
{
    return RenderInFrame(*this, "Chyba při tisku bankovního výpisu.", [this] {
        using namespace platform::db;
        const QString key = modMain::ToSqlLiteral(nDocInter);
        auto head = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_VypisA where inter=") + key,
                                                      dbOpenSnapshot);
        auto lines = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From F_VypisB where inter=") + key + QStringLiteral(" Order by radek"),
            dbOpenSnapshot);
        PrintDocumentTitle(*this, programText("Bankovní výpis"));
        printHead(*this, *head);
        // Named after the statement, so that one statement's PDF never meets another's.
        cDocFileName = reports::documentFileName(QStringLiteral("Bankovní výpis"),
                                                 {(*head)[QStringLiteral("CVypisu")], (*head)[QStringLiteral("DVypisu")],
                                                  (*head)[QStringLiteral("Ucet")]});
        for (;;) {
            oDevice->font().Size = 9;
            printHeadings(*this);
            while (!lines->EOF()) {
                printRow(*this, *lines);
                lines->MoveNext();
                if (oDevice->CurrentY() >= 260)
                    break;
            }
            reports::printPageFoot(*this);
            if (lines->EOF())
                break;
            NextPage();
            oDevice->font().Name = QStringLiteral("Arial CE");
            nLineY = 5;
        }
    });
}
