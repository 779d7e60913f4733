#pragma once

#include <filesystem>
#include <string>

namespace curb {

// A fresh folder of its own under the system's temporary folder, named after
// `prefix`, removed with everything in it when it goes: where the bot and
// replays keep a store, so they never play on someone's saved progress, and
// where tests and benchmarks write. A std::runtime_error when none can be made.
class ScratchFolder {
 public:
  // Removed: the folder also goes when a terminal closing, a kill or Ctrl-C
  // ends the process, which then ends as the signal says. For one folder at a
  // time: a program's own store.
  enum class OnSignal { Kept, Removed };

  explicit ScratchFolder(const std::string& prefix, OnSignal on_signal = OnSignal::Kept);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  OnSignal on_signal_;
};

}  // namespace curb
