#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace curb {

// content/scenes.json: every scene name the game loads, with its file, in
// order. The first entry is the scene the game starts in; several names may
// share one file.
//   {"scenes": [{"name": "Splash", "file": "scenes/splash.json"}, ...]}
class SceneManifest {
 public:
  struct Entry {
    std::string name;
    std::string file;  // relative to the content folder
  };

  static constexpr const char* kFileName = "scenes.json";

  // Reads `content_dir`/scenes.json; SceneFileError with every problem found.
  static SceneManifest read(const std::filesystem::path& content_dir);

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry& first() const { return entries_.front(); }
  const Entry* find(std::string_view name) const;
  // The files, each once, in manifest order.
  std::vector<std::string> files() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace curb
