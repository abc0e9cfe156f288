#pragma once

// The steps of the start-up and of the data file's care that windows and services of
// higher layers provide: the start-up fills them in, the rules below call them.

#include <functional>

namespace modMain {

// Steps of the start-up and shut-down that belong to windows and services built
// elsewhere. An empty entry means the step is skipped: that window or service is not
// part of the program yet.
struct LaterSteps {
    // The restore window with Funkce 0; true when it restored the data (it then ends the program).
    std::function<bool()> showRestoreWindow;
    // The silent new-version check (false) or the menu's (true); true when it handed
    // over to the updater and the program ends.
    std::function<bool(bool menu)> checkForNewVersion;
    // modData.ConvertDataFile for the main data file (false) or the archive (true).
    std::function<bool(bool archive)> convertDataFile;
    std::function<void()> loadExchangeRates;
    std::function<void()> archiveOldDocuments;
    // Loads and shows the main window with its menu holders and applies the document
    // language; a failing statement inside is skipped by the callee.
    std::function<void()> showMainWindow;
};
LaterSteps &laterSteps();

} // namespace modMain
