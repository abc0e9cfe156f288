#pragma once

// The process's C locale, set for one test as a desktop's setlocale(LC_ALL, "") sets
// it, and put back afterwards. ok() is false when the machine lacks the locale
// (scripts/deps generates cs_CZ.UTF-8).

#include <QByteArray>
#include <clocale>

namespace testsupport {

class CLocale {
public:
    explicit CLocale(const char *name) : previous_(std::setlocale(LC_ALL, nullptr)), ok_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~CLocale() { std::setlocale(LC_ALL, previous_.constData()); }
    CLocale(const CLocale &) = delete;
    CLocale &operator=(const CLocale &) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray previous_;
    bool ok_;
};

} // namespace testsupport
