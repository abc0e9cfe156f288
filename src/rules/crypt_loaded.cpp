// The password hashing functions the program calls, each handed on to the C library's
// crypt, which is loaded at the first password set or checked: linked, it cost every
// start the loader's work, though a start without passwords never hashes one. Without
// the library a hash fails as crypt's own failures do, with no result.
#include <crypt.h>

#include "platform/core/loadedlibrary.h"

namespace {

constexpr const char *kEntries[] = {"crypt_rn", "crypt_gensalt_rn"};

const platform::LoadedLibrary &library()
{
    static const platform::LoadedLibrary lib("libcrypt.so.1", kEntries);
    return lib;
}

} // namespace

extern "C" {

char *crypt_rn(const char *phrase, const char *setting, void *data, int size) noexcept
{
    auto *f = library().entry<decltype(crypt_rn)>("crypt_rn");
    return f ? f(phrase, setting, data, size) : nullptr;
}

char *crypt_gensalt_rn(const char *prefix, unsigned long count, const char *rbytes, int nrbytes, char *output, int output_size) noexcept
{
    auto *f = library().entry<decltype(crypt_gensalt_rn)>("crypt_gensalt_rn");
    return f ? f(prefix, count, rbytes, nrbytes, output, output_size) : nullptr;
}

} // extern "C"
