#include "documentframe.h"
#include "mailandlogbook.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

#include <cmath>

using namespace platform;

namespace documents {

QString textOf(const Variant &v)
{
    return mailprint::textOf(v);
}

double numberOf(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? 0 : v.toDouble();
}

bool flagOf(const Variant &v)
{
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

QString dayText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString shortDateText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(regional().shortDateFormat()) : QString();
}

QString programText(const char *czech)
{
    return mailprint::programText(czech);
}

QString printedText(const char *czech)
{
    return modMain::TranslatePrintText(QString::fromUtf8(czech));
}

void PrepareDevice(frmTisk &f)
{
    // The printer's scale, the preview's first page cleared and sized, the PDF's
    // page opened by the caller: BeginDocument knows each device.
    f.BeginDocument(false);
    f.nPage = 0;
}

void FinishDevice(frmTisk &f)
{
    mailprint::finishDocument(f);
}

void ReportFailure(frmTisk &f, const VbError &e, const char *failureText)
{
    forms::setMousePointer(forms::vbDefault);
    messages().msgBox(renderFailureText(e, failureText), vbExclamation, f.Caption());
}

bool RenderInFrame(frmTisk &f, const char *failureText, const std::function<void()> &body)
{
    forms::setMousePointer(forms::vbHourglass);
    PrepareDevice(f);
    try {
        body();
    } catch (const VbError &e) {
        ReportFailure(f, e, failureText);
        return false;
    }
    FinishDevice(f);
    forms::setMousePointer(forms::vbDefault);
    return true;
}

void PrintDocumentTitle(frmTisk &f, const QString &title)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Size = 11;
    f.PrintText(title, 195, 0, 5, true, 0, false, 0, 1);
    font.Size = 10;
    f.nLineY = 15;
}

void InstallPaymentDocumentRenderers()
{
    frmTisk::setRenderer(PrintRenderer::CashDocument, [](frmTisk &f) {
        return f.RenderCashDocument(f.nDocumentKind == printCashDocumentTwice);
    });
    frmTisk::setRenderer(PrintRenderer::TillReceipt, [](frmTisk &f) { return f.RenderTillReceipt(); });
    frmTisk::setRenderer(PrintRenderer::PaymentOrder, [](frmTisk &f) { return f.RenderPaymentOrder(); });
    frmTisk::setRenderer(PrintRenderer::BankStatement, [](frmTisk &f) { return f.RenderBankStatement(); });
}

} // namespace documents
