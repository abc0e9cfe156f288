#pragma once

// Small readings of head and line values that every section of the invoice renderer
// makes the same way: a Null counts as empty text, as false and as no number.

#include "common/modMain.h"
#include "platform/core/variant.h"
#include "platform/forms/form.h"

#include <QString>

namespace invoiceprint {

inline QString textOf(const platform::Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

inline QString trimmedText(const platform::Variant &v)
{
    return textOf(v).trimmed();
}

inline bool isTrue(const platform::Variant &v)
{
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

// A comparison with a Null value is never met.
inline bool equalsNumber(const platform::Variant &v, double n)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() == n;
}

inline bool greaterThan(const platform::Variant &v, double n)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() > n;
}

// A fixed printed text in the print language, trimmed.
inline QString printText(const char *czech)
{
    return modMain::TranslatePrintText(QString::fromUtf8(czech)).trimmed();
}

inline QString messageText(const char *czech)
{
    return modMain::TranslateText(QString::fromUtf8(czech));
}

inline QString sqlLiteral(const platform::Variant &v)
{
    return modMain::ToSqlLiteral(v, false, false, false);
}

// Whatever way a render ends, the window takes options again and the pointer is no
// longer the hourglass.
class RenderRunning {
public:
    explicit RenderRunning(bool &flag) : flag_(flag)
    {
        flag_ = true;
        platform::forms::setMousePointer(platform::forms::vbHourglass);
    }
    ~RenderRunning()
    {
        flag_ = false;
        platform::forms::setMousePointer(platform::forms::vbDefault);
    }
    RenderRunning(const RenderRunning &) = delete;
    RenderRunning &operator=(const RenderRunning &) = delete;

private:
    bool &flag_;
};

} // namespace invoiceprint
