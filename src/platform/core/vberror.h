#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// A run-time error as the old program raised it: a number the caller's handler
// tests, a description and a source. It is caught inside the procedure that can
// fail; nothing throws across windows.
class VbError : public std::exception {
public:
    VbError(int number, QString description, QString source = {})
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          what_(description_.toStdString()) {}

    int number() const noexcept { return number_; }
    const QString &description() const noexcept { return description_; }
    const QString &source() const noexcept { return source_; }
    const char *what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    QString source_;
    std::string what_;
};

// VB's own run-time error numbers used by the value types.
namespace vberr {
inline constexpr int TypeMismatch = 13;
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int InvalidUse = 94;  // invalid use of Null
} // namespace vberr

} // namespace platform
