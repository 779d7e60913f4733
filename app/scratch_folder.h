#pragma once

#include <filesystem>
#include <string>

namespace curb::app {

// A fresh folder of a run's own under the system's temporary folder, removed
// with everything in it when the run ends, also when a terminal closing, a kill
// or Ctrl-C ends it: where the bot and replays keep a store, so they never play
// on someone's saved progress. One at a time.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace curb::app
