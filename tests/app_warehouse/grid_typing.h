#pragma once

// Typing into a window's line grid as a user does: a key on the grid opens the cell
// editor (txtedit), the text, then a key in the editor (Enter by default).

#include "platform/forms/control.h"

#include <QString>
#include <QStringList>

namespace stocktest {

// False when no editor opened on the cell (a column that only beeps, a view).
template <class W> bool typeCell(W &w, int row, int col, const QString &text, int key = platform::forms::vbKeyReturn)
{
    w.flg.setRow(row);
    w.flg.setCol(col);
    int k = 32;
    w.flg.KeyPress(k);
    if (!w.txtedit.Visible())
        return false;
    w.txtedit.setText(text);
    w.txtedit.KeyDown(key, 0);
    return true;
}

// The texts of the first `count` cells of a grid row.
template <class W> QStringList cellTexts(const W &w, int row, int count)
{
    QStringList out;
    for (int c = 0; c < count; ++c)
        out << w.flg.TextMatrix(row, c);
    return out;
}

} // namespace stocktest
