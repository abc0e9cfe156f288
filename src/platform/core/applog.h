#pragma once

// The one-line logs both programs keep in the program folder (Vypis.log, Update.log):
// "[" date and time "]" text, CR LF.

#include <QString>

namespace platform {

// The line's text without its line end: the date and time of the clock seam in the
// regional short date and time form, in brackets, then the text.
QString logLine(const QString &text);

// Appends one line to the log file in `folder`; the file is found whatever its letter
// case and made when missing. Failures are ignored: a log never stops the work.
void appendLogLine(const QString &folder, const QString &fileName, const QString &text);

// Update.log in `folder`, then pending events run so that a window shows the step.
void appendUpdateLog(const QString &folder, const QString &text);

} // namespace platform
