// Mesa and dbus leave allocations behind at exit from libraries they have
// already unloaded, where LeakSanitizer cannot even name them: every test of
// this program starts a window, so none of them checks for leaks.
extern "C" int __lsan_is_turned_off() {  // NOLINT(bugprone-reserved-identifier): the hook's name
  return 1;
}
