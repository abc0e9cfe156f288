#pragma once

// VB's Format patterns, one engine for the SQL function Format and the program's
// number formatting. Output uses the regional separators (regional()): "." in a
// pattern is the decimal separator, "," the thousands grouping; a blank is a blank.

#include "variant.h"

#include <QString>

namespace platform {

// Format(value, pattern) as VB gives it. Null gives Null's text (empty); a text that
// reads as a number or date is formatted as one, any other text is returned as it is.
QString vbFormat(const Variant &value, const QString &pattern);

// A number with a numeric pattern ("0.00", "#0.00", "### ##0", "0%",
// sections "pos;neg;zero"), or a named one ("Fixed", "Standard", "Percent",
// "General Number", "Currency"). Rounding is half away from zero.
QString vbFormatNumber(double value, const QString &pattern);

// A date (day number) with a date pattern ("dd.mm.yyyy", "dd.MM.yy", "hh:mm", "yyyymmdd")
// or a named one ("Short Date", "Long Date", "General Date", "Short Time", "Long Time").
QString vbFormatDate(double oleDate, const QString &pattern);

// QString::number(value, 'g', precision) with `point` for the decimal point: the value
// rounded to `precision` significant digits, trailing zeros dropped, in exponent form
// ("1.5e-07", "1e+20") below 1e-4 and from 10^precision.
QString significantText(double value, int precision, QChar point = QLatin1Char('.'));

} // namespace platform
