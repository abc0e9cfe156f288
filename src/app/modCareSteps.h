#pragma once

// Puts the data-file care into the start-up's and the main window's entries: the
// restore window at start-up, the new-version check, the exchange rates, the archive
// at exit, the setup wizard and the language window.

namespace modMain {
void InstallCareEntries();
} // namespace modMain
