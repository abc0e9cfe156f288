#pragma once

// The updater's own build of the few shared procedures it needs.

#include <QString>

namespace modMain {

// One line into Update.log in the updater's folder, which is the program folder it
// runs from, so both programs write the same log.
void AppendToUpdateLog(const QString &text);

// The warning tone; the desktop's bell has one pitch.
void SoundBeep(int frequency, int durationMs);

} // namespace modMain
