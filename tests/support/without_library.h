#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// A library the program loads at its first use, taken away: the current test runs again
// in a child process whose loader finds, under `soname`, the C library instead, which
// has none of the functions wanted, as on a machine where that library is missing or
// another one has its name. The test's body tells the child by WithoutLibrary().
::testing::AssertionResult PassesWithoutLibrary(const char *soname);
// True in that child.
bool WithoutLibrary();

} // namespace testsupport
