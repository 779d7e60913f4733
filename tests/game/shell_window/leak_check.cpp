// Every test here starts a window, and Mesa and dbus leave allocations behind
// at exit from libraries they have already unloaded, which LeakSanitizer
// cannot name. AddressSanitizer's other checks stay on.
extern "C" int __lsan_is_turned_off() {  // NOLINT(bugprone-reserved-identifier): the hook's name
  return 1;
}
