#pragma once

// A colour as the settings and the registry keep it: a long with red in the low byte,
// then green and blue.

#include <QColor>

namespace platform::forms {

inline QColor FromBgr(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

} // namespace platform::forms
