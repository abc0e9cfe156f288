#pragma once

// What the cash, till, payment-order and bank-statement documents share: the device
// set-up and finish around their drawing, the failure report, and the frame of the
// bank documents (title line, body, ending).

#include "platform/core/variant.h"

#include <QString>
#include <functional>

class frmTisk;

namespace platform {
class VbError;
}

namespace documents {

// Makes the current device ready for a new portrait document; page counting starts at 0.
void PrepareDevice(frmTisk &f);
// Ends the document: the printer's job ends, the preview shows its first page.
void FinishDevice(frmTisk &f);
// The failure message of a document: the printer that is not ready, or the
// document's own text, a line break and what went wrong.
void ReportFailure(frmTisk &f, const platform::VbError &e, const char *failureText);

// Hourglass, device, body, ending; a failure in the body is reported with the text
// and gives false. The body opens its rows and then calls PrintDocumentTitle.
bool RenderInFrame(frmTisk &f, const char *failureText, const std::function<void()> &body);
// The title bold at the right of the top line; the body goes on in 10 pt from y 15.
void PrintDocumentTitle(frmTisk &f, const QString &title);

// Small readings shared by the documents: a Null counts as empty text or no number.
QString textOf(const platform::Variant &v);
double numberOf(const platform::Variant &v);
// A Yes/No value; Null counts as No.
bool flagOf(const platform::Variant &v);
// A date as "d.m.yyyy", empty for no date.
QString dayText(const platform::Variant &v);
// A date in the regional short form, empty for no date.
QString shortDateText(const platform::Variant &v);
// A fixed program text in the program's language.
QString programText(const char *czech);
// A fixed printed text in the print language.
QString printedText(const char *czech);

// Puts the cash document, till receipt, payment order and bank statement renderers
// into the print window.
void InstallPaymentDocumentRenderers();

} // namespace documents
