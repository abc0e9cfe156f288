#pragma once

// The updater's start-up and its shared state.

#include <QString>
#include <QStringList>
#include <array>

namespace platform::forms {
class PictureBox;
}

namespace modFunkce {

// The run's state, set by the start-up before the update window opens.
extern QString gCommandLine;        // the arguments joined by a blank, in lower case
extern QString gDataFolder;         // where a shared package is taken from or copied to
extern QString gProgramFolder;      // the installation to update, without a trailing "/"
extern QString gChannel;            // "beta" or empty
extern QString gProduct;            // "Pelmo", "PelmoPro", "PelmoLite", "Tarvolin" or "Skelomar"
extern QString gProductKey;         // "Software\Zuq\" + product
extern QString gExeName;            // the product's executable in the program folder
extern QString gProgramFolderKey;   // "\" + program folder: below gProductKey, the installation's key
extern QString gTempFolder;         // a private folder of this run, removed at its end
extern QString gWorkFolder;         // gTempFolder + "/ZuqNewVer": the unpacked package
extern bool gInstalled;             // a new version was installed
extern bool gLibraryInstallerInstalled;  // and its package brought zuqlibupdate
extern bool gUseProxy;
extern QString gProxyAddress;
extern QString gLastError;          // the last download or extraction error
extern QString gLastStatus;         // the update window's last status text
extern qint32 gActivityOffset;      // twips: where the moving blocks of the activity display stand

// The folder of Update.log and the updater's own folder (its executable's folder).
extern QString gLogFolder;
// The status box the downloads draw their progress in; none: nothing is drawn.
extern platform::forms::PictureBox *gStatusBox;

struct Product {
    const char *name;
    std::array<const char *, 3> executables;  // the plain build first
};
// The products in the order they are looked for.
const std::array<Product, 5> &Products();

// The updater's whole run on the arguments after the program's name; `ownFolder` is
// the updater's folder (its executable's when empty). Returns the exit code.
int StartUpdater(const QStringList &arguments, const QString &ownFolder = {});

// The run's steps, each false when the run ends there (its line logged).
void ReadCommandLine(const QStringList &arguments, const QString &ownFolder);
bool FindProduct();
bool PrepareWorkFolder();
// Starts the library installer after an installation and the product in any case,
// then removes the run's private folder.
void RestartProduct();
// Leaves for the product's next start what kept the update from being installed
// (the installation key's value kOutcomeValue); empty after an installation.
inline constexpr char kOutcomeValue[] = "UpdateOutcome";
void TellOutcome(const QString &text);

// The Windows version tests of the builds; no build here is for a Windows version.
bool IsWindowsNT5();
bool IsWindowsNT6();

// The running byte count with three blocks moving to the right, for a transfer of
// unknown length.
void DrawProgressActivity(platform::forms::PictureBox &box, float bytes);
// Its byte count as a single-precision number's text (7 significant digits).
QString ActivityText(float bytes);
void ClearProgress(platform::forms::PictureBox &box);
// The percentage of a transfer of known length (the updater's text stands in the middle).
void DrawProgressPercent(platform::forms::PictureBox &box, float fraction);

} // namespace modFunkce
