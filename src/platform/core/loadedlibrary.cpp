#include "platform/core/loadedlibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace platform {

LoadedLibrary::LoadedLibrary(const char *soname, std::span<const char *const> entries)
{
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = QString::fromLocal8Bit(dlerror());
        return;
    }
    for (const char *name : entries)
        if (!dlsym(handle_, name)) {
            error_ = QString::fromLocal8Bit(dlerror());
            dlclose(handle_);
            handle_ = nullptr;
            return;
        }
}

void *LoadedLibrary::lookup(const char *name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void *LoadedLibrary::required(const char *name) const
{
    void *p = lookup(name);
    if (!p)
        qFatal("%s", qPrintable(error_.isEmpty() ? QString::fromLatin1(name) : error_));
    return p;
}

} // namespace platform
