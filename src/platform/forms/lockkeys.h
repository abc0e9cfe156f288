#pragma once

// The state of the keyboard's lock keys as the window system tells it.

#include <functional>
#include <optional>

namespace platform::forms {

// Each state is empty when the window system cannot tell it (offscreen, Wayland; an
// Insert toggle nowhere on Linux).
struct LockKeys {
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
    std::optional<bool> insert;
};

// Read now: the X server's keyboard indicators when the program runs on X11.
LockKeys lockKeys();

// Where lockKeys() reads; tests put a state of their own here, an empty function
// restores the window system's.
void setLockKeysSource(std::function<LockKeys()> source);

} // namespace platform::forms
