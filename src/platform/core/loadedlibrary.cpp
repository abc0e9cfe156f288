#include "platform/core/loadedlibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace platform {

LoadedLibrary::LoadedLibrary(const char *soname, std::span<const char *const> entries) : entries_(entries)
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

QString LoadedLibrary::errorUnder(const char *soname) const { return soname ? LoadedLibrary(soname, entries_).error() : error_; }

void *LoadedLibrary::lookup(const char *name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void *LoadedLibrary::required(const char *name) const
{
    void *p = lookup(name);
    if (!p)
        qFatal("%s", qPrintable(error_.isEmpty() ? QString::fromLatin1(name) : error_));
    return p;
}

} // namespace platform
