#pragma once

// What the log book's two grid windows share: the in-place editors' look, the choice
// lists, the refusal tone, the Shift key at a click and the save's transaction.

#include "common/gridCellEditor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::forms {
class ComboBox;
class CommandButton;
class TextBox;
}

namespace logbookcells {

// The editors as designed: a borderless bold dark blue text box and bold blue lists,
// all hidden until a cell is edited.
void StyleEditors(platform::forms::TextBox &text, platform::forms::ComboBox &list, platform::forms::ComboBox &editable,
                  platform::forms::CommandButton &button);
std::vector<gridcell::CellChoice> Choices(const QStringList &items);
// The values of a code list, or the fallback when it has none or cannot be read.
QStringList CodeListOr(const QString &list, const QStringList &fallback);

// The refusal tone, 400 Hz for 150 ms.
void WarningTone();
// Whether Shift is held at the click.
bool ShiftHeld();
// Tests answer these instead of the speaker and the keyboard.
std::function<void()> &toneHook();
std::function<bool()> &shiftHook();

// Runs the statements in one transaction of the run's workspace taking the write lock
// at once; a failure rolls everything back and shows "Při ukládání údajů došlo k chybě."
// with the engine's text under the title. True when committed.
bool WriteInTransaction(const QString &title, const std::function<void(platform::db::Database &)> &statements);

} // namespace logbookcells
