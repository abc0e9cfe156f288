#pragma once

// The check of a package from the data folder and the installation of an unpacked
// package into the program folder, with a backup of what it replaces and the previous
// files put back when any step fails.

#include "platform/version.h"

#include <QString>
#include <functional>
#include <optional>

namespace packageInstall {

// What the installation tells on its way: each status text (shown and logged) and the
// progress as a fraction.
struct Report {
    std::function<void(const QString &text)> status;
    std::function<void(const QString &text)> log;  // a line for the log alone
    std::function<void(float fraction)> progress;
};

// True when the work folder holds the product's executable carrying its version tag.
bool HoldsProductBuild(const QString &workFolder, const QString &product);
// The version tag of that executable; none when the work folder holds no such build.
std::optional<platform::FileVersion> PackageVersion(const QString &workFolder, const QString &product);

// Installs the files lying directly in modFunkce::gWorkFolder into gProgramFolder, all
// or nothing: staged beside their targets and backed up first, then renamed over them
// from a written list (platform/core/installjournal.h). True when done
// (modFunkce::gInstalled set); on a failure every replaced file is back.
bool Install(const Report &report);

// The names a package never installs (lower case): the package's own files and the data files.
bool IsNeverCopied(const QString &name);

// A fault injected before a file replaces its target: a non-empty text fails that step
// with it as the error's description.
extern std::function<QString(const QString &target)> gReplaceFault;
// Called after each step that changes the disk, numbered from 1; true stands for the
// process killed right there (the installation stops without a word or a clean-up).
extern std::function<bool(int step)> gStepHook;

} // namespace packageInstall
