#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"

namespace curb::testing {

// A preferences store in a fresh temporary file, removed afterwards; provided
// to the runtime as its store.
class TempPrefs {
 public:
  explicit TempPrefs(Runtime& runtime) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("curb-" + std::to_string(::getpid()) + "-" +
                                                     info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir_);
    store_ = &runtime.provide(std::make_unique<PrefsStore>((dir_ / "prefs.db").string()));
  }
  ~TempPrefs() { std::filesystem::remove_all(dir_); }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

  PrefsStore& operator*() const { return *store_; }
  PrefsStore* operator->() const { return store_; }

 private:
  std::filesystem::path dir_;
  PrefsStore* store_;
};

}  // namespace curb::testing
