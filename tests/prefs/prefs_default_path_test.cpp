/*
 * Checks which file PrefsStore::default_path() picks from XDG_DATA_HOME and HOME, and that it
 * throws when neither is set. Scope guards put each case's values into the real process
 * environment before the call and restore the old ones afterwards, so cases do not see each
 * other's settings.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace curb {
namespace {

// Sets or clears an environment variable for one scope and puts the old value back after.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied before the change below, because setenv and unsetenv may invalidate the pointer
    // getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the guard; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsDefaultPath, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* data_home;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/curbstone/prefs.db"},
      {nullptr, "/home/p", "/home/p/.local/share/curbstone/prefs.db"},
      {"", "/home/p", "/home/p/.local/share/curbstone/prefs.db"},
      {"relative/data", "/home/p", "/home/p/.local/share/curbstone/prefs.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvOverride data_home("XDG_DATA_HOME", c.data_home);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(PrefsStore::default_path(), c.expected);
  }
}

TEST(PrefsDefaultPath, WithoutAnyHomeIsAnError) {
  EnvOverride data_home("XDG_DATA_HOME", nullptr);
  EnvOverride home("HOME", nullptr);
  EXPECT_THROW(PrefsStore::default_path(), PrefsError);
}

}  // namespace
}  // namespace curb
