#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// A preferences store in a fresh temporary file, removed afterwards; provided
// to the runtime as its store.
class TempPrefs {
 public:
  explicit TempPrefs(Runtime& runtime)
      : store_(&runtime.provide(std::make_unique<PrefsStore>(dir_.file("prefs.db")))) {}
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

  PrefsStore& operator*() const { return *store_; }
  PrefsStore* operator->() const { return store_; }

 private:
  TempDir dir_;
  PrefsStore* store_;
};

}  // namespace curb::testing
