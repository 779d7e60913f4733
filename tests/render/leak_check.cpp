#include "render_fixture.h"

// Mesa and dbus leave allocations behind at exit from libraries they have
// already unloaded, so LeakSanitizer cannot even name them, let alone be told
// to ignore them. A test that started a window skips the leak check; every
// other test of this program (each runs in its own process) keeps it, and
// AddressSanitizer's other checks stay on for all of them.
extern "C" int __lsan_is_turned_off() {  // NOLINT(bugprone-reserved-identifier): the hook's name
  return curb::testing::window_started ? 1 : 0;
}
