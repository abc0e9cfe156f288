#pragma once

// The warning tone of the pickers: modMain::SoundBeep(400, 150), which waits for the
// tone to end, unless a test or benchmark replaces it.

#include <functional>

namespace lookup {

void pickerBeep();
inline std::function<void()> beepOverride;

} // namespace lookup
