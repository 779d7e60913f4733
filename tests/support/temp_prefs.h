#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// A preferences store in a fresh temporary file, removed afterwards; provided
// to the runtime as its store, its error lines going to the runtime's error log.
class TempPrefs {
 public:
  explicit TempPrefs(Runtime& runtime)
      : store_(&runtime.provide(std::make_unique<PrefsStore>(
            dir_.file("prefs.db"),
            [&runtime](const std::string& line) { runtime.error_log().write(line); }))) {}
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

  PrefsStore& operator*() const { return *store_; }
  PrefsStore* operator->() const { return store_; }

 private:
  TempDir dir_;
  PrefsStore* store_;
};

}  // namespace curb::testing
