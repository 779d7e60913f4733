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
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace curb
