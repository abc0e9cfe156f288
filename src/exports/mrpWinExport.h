#pragma once

// The fixed-width files of MRP for Windows: heads (FVIMP.TXT / FPIMP.TXT), lines
// (FVPOLIMP.TXT / FPPOLIMP.TXT) and the partners' addresses (ADRES.TXT).

#include "exports/exportCommon.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace mrpWinExport {

// A value as a field: a number by the mask (halves away from zero) or plainly, with
// "." for its decimal point; a date by the mask; a text with its tabs and line breaks
// as blanks; a truth value as A or N. Trimmed, then cut or filled with blanks to the
// width at the left ("L") or the right ("R"); another alignment gives "".
QString FormatField(const platform::Variant &value, int width, const QString &alignment, const QString &mask);

struct Options {
    QString direction;  // "V" or "P"
    QString select;     // the overview's statement from its FROM on, or empty
    QDate from, to;
    QStringList kindCodes;
    QString folder;     // ends with "/"
};

// The numbers that did not fit their fields are named in the result's `cut`.
using Result = exportCommon::Result;
Result run(const Options &options);

} // namespace mrpWinExport
