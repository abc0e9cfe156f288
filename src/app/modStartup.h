#pragma once

// The entry procedure of the main program: from nothing to a shown main window, and
// the station's shut-down at the end of the run.

#include "common/modMain.h"
#include "rules/startupSteps.h"
#include "platform/db/locks.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace modMain {

// The name rule of a station: every character other than 0-9, A-Z, "[", "\", "]", "^",
// "_" and a-z becomes "_"; a name longer than 30 characters is cut to 30.
QString ApplyStationNameRule(const QString &answer);
// A login as a suffix of table names: blanks become "_", any other character outside
// the station-name rule becomes "_" and its code in hex, so the same login always
// gives the same suffix and two logins never share one.
QString SafeTableSuffix(const QString &login);

// Runs the start-up sequence with the program's command-line arguments and the title
// it was started under. True when the main window is shown; false when the program is
// to end (its message has been shown and the exit seam called). The program folder is
// the executable's unless one is given.
bool Main(const QStringList &arguments, const QString &title, const QString &programFolder = {});

// The parts of the start-up that tests drive on their own.
bool NameStation();                    // first-start naming
void SetRunUser();                     // user of the run and suffix
bool RegisterStation();                // conflict test, mark row, held station table
bool LoginUser();                      // the login window when S_Users has rows
void LoadLanguageFile();
// The code of the program's language as the language file names it ("sk", ...);
// "cs" without a language file or a name in it.
QString programLanguageCode();
// Qt's own dialogs in the program's language, where Qt has a translation for it.
void LoadQtTranslation();
void MergeAppTranslations();
bool OpenDataFileForRun();
// gCaptionHeight and gToolCaptionHeight from windows of the forms layer.
void MeasureCaptionHeights();
// Whether the reader of the picture format (and no other) reads the picture: the
// component test's check that the format's plugin loads and works.
bool PictureFormatReads(const QByteArray &picture, const char *format);

// The station's end of the run: its S_Kont rows and the held station table, with the
// data file left open for the closing's backup copies; every error is passed over.
void SignOffStation();
// The data file and its workspace closed; errors passed over.
void CloseStationDataFile();
// SignOffStation, then CloseStationDataFile.
void ShutDownStation();

// The single-instance lock of this program folder and title, held for the run.
inline std::unique_ptr<platform::db::LockHolder> gInstanceLock;
bool TakeInstanceLock();

} // namespace modMain
