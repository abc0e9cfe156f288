#pragma once

// A library the program loads at its first use instead of at start: linked, every
// library costs each start the loader's work on it, though most runs never print,
// download or export. It is looked for as the loader looks for a linked one (the
// program's own run path first, then the system's folders).

#include <QString>

#include <span>

namespace platform {

class LoadedLibrary {
public:
    // Loads `soname` and checks that it has every one of `entries`, a list it keeps.
    // Once loaded it stays to the end of the run: what it made may outlive the holder.
    LoadedLibrary(const char *soname, std::span<const char *const> entries);
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    // Why the library cannot serve ("" when it can): the loader's own words.
    const QString &error() const { return error_; }
    // The same of a library of another name asked for the same entries, as a test asks
    // for one that is missing; this one's own for null.
    QString errorUnder(const char *soname) const;
    // One of the entries checked; null when the library did not load.
    template <typename F>
    F *entry(const char *name) const
    {
        return reinterpret_cast<F *>(lookup(name));
    }
    // The same for a caller that has checked error() first: a missing entry ends the
    // program, as a missing linked function would.
    template <typename F>
    F *function(const char *name) const
    {
        return reinterpret_cast<F *>(required(name));
    }

private:
    void *lookup(const char *name) const;
    void *required(const char *name) const;
    std::span<const char *const> entries_;
    void *handle_ = nullptr;
    QString error_;
};

} // namespace platform

// Defines a function of a C library that hands its call on to the library's own,
// found once: `library` is an expression giving the LoadedLibrary.
#define PLATFORM_FORWARD(library, name, ...)                                                     \
    static auto *const f = (library).function<decltype(name)>(#name);                            \
    return f(__VA_ARGS__)
