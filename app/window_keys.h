#pragma once

#include <memory>

#include "app/bot/keyboard.h"

namespace curb::app {

// The keyboard of `--autoplay --keys`. In the window its presses go into the
// window's own event queue, as a person's key presses do; headless they go
// through the same key mapping, which then acts on the on-screen controls
// every frame where the window would.
std::unique_ptr<bot::Keyboard> make_keyboard(bool in_window);

}  // namespace curb::app
