#pragma once

// A window's database work run so that a refused statement is told, not thrown.

#include "platform/core/services.h"

#include <QString>
#include <functional>

namespace modMain {

// Runs `work`; an engine or program error it raises is told (its text under `title`,
// with the buttons and icon of `style`) and the answer is false.
bool RunReported(const QString &title, int style, const std::function<void()> &work);

} // namespace modMain
