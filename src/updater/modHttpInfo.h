#pragma once

#include <QString>

namespace modHttpInfo {

// Asks the server for the length of the object before the transfer: sets `size` to
// the announced Content-Length, or leaves it and logs why none was found. `server`
// is the server's address, "http://" assumed when it names no scheme; `objectPath`
// begins with "/".
void GetRemoteFileInfo(const QString &server, const QString &objectPath, qint32 &size);

// The longest wait for the answer's head.
extern int gTimeoutMs;

} // namespace modHttpInfo
