#pragma once

// Envelopes, the postal submission sheet and the vehicle log book: their renderers
// are members of the print window; this unit puts them into its renderer table.

#include "platform/core/variant.h"

#include <QString>

class frmTisk;
namespace platform {
class VbError;
}
namespace platform::db {
class Recordset;
}

namespace documents {

void InstallEnvelopeRenderer();
void InstallLogBookRenderer();
void InstallPostalSheetRenderer();

inline void InstallMailAndLogBookRenderers()
{
    InstallEnvelopeRenderer();
    InstallLogBookRenderer();
    InstallPostalSheetRenderer();
}

// An organisation has a shipping address when any of its shipping columns holds
// more than blanks.
bool hasShippingAddress(platform::db::Recordset &organisation);

// The message of a renderer's failure: the printer's own for error 482, else the
// document's text and the error's description on the next line.
QString renderFailureText(const platform::VbError &e, const char *czechDocumentText);

namespace mailprint {

// A Null or missing value as an empty text.
QString textOf(const platform::Variant &v);
// Blanks cut off both ends, and nothing else.
QString blankTrimmed(const QString &s);
// A fixed text in the program's language.
QString programText(const char *czech);
QString programText(const QString &czech);
// The end of a drawn document: the printer's job ends, the preview's label counts its pages.
void finishDocument(frmTisk &f);

} // namespace mailprint

} // namespace documents
