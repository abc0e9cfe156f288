#pragma once

// ToSqlLiteral's text forms written into a statement being built, value by value.

#include <QString>

namespace modMain {

// ToSqlLiteral of a text, written at the end of `out`: a statement built value by value
// needs no text of each literal's own. Raises as ToSqlLiteral does, `out` then as it was.
void AppendSqlLiteral(QString &out, const QString &text, bool bNumericText = false, bool bKeepTabs = false,
                      bool bKeepCrLf = false);

} // namespace modMain
