#include "platform/version.h"

namespace platform {

// Kept in the executable as plain bytes, so the updater can read the version of a
// file it has not run.
[[gnu::used]] extern const char kFileVersionTag[] = "ZuqFileVersion=" TARVOLIN_VERSION_STRING "\n";

const char *fileVersionTag() { return kFileVersionTag; }

} // namespace platform
