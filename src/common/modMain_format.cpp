#include "modMain.h"

#include "platform/core/vbformat.h"

namespace modMain {

QString FormatNumber(double value, const QString &pattern)
{
    return platform::vbFormatNumber(value, pattern);
}

QString FormatNumericText(QString &text, const QString &pattern)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = LeadingNumber(text);
    text = DisplayNumberText(v);
    return FormatNumber(v, pattern);
}

} // namespace modMain
