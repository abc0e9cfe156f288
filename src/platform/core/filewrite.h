#pragma once

// Writing a file so that a failure is told with its true reason. A full disk first writes
// what fits and returns the shorter count, with no error; only the next write fails, and
// says why. So every write goes on with the rest until it is all written or a write fails,
// into a file opened Unbuffered (a buffer's flush would take the short count as its failure
// and give no reason).

#include "vberror.h"

#include <QString>

class QFile;
class QFileDevice;
class QTemporaryFile;

namespace platform {

// Every byte of `data` into `file`; false with the reason.
bool writeAll(QFileDevice &file, const char *data, qint64 size, QString &why);
// Every byte of `in` into `out`; false with the reason.
bool copyAll(QFile &in, QFile &out, QString &why);
// A whole copy of the file `from` at `to`, which must not exist yet, with its permissions;
// false with the reason, and then nothing at `to`; `failed`, when given, names the file
// that could not be read or written.
bool copyFile(const QString &from, const QString &to, QString &why, QString *failed = nullptr);
// A whole copy of the file `from` over `to`, made in a part of its own (see PartFile);
// false with the reason, and then `to` as it was; `failed` as for copyFile.
bool copyFileOver(const QString &from, const QString &to, QString &why, QString *failed = nullptr);
// A failed copy, as the program tells it: error 75 with the file and the reason.
VbError copyFailure(const QString &file, const QString &why);
// Makes and opens the temporary file as its open() does, Unbuffered.
bool openUnbuffered(QTemporaryFile &file);

} // namespace platform
