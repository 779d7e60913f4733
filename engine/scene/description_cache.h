#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/scene_description.h"

namespace curb {

// The descriptions of the scenes loaded so far, each kept with the text of
// every file it was made from. A scene loaded again (the menu after every
// level) is described once: the files are read again, and while each reads
// byte for byte as before, the description made then is the one. Safe from
// the loading threads and the main thread at once.
class DescriptionCache {
 public:
  explicit DescriptionCache(std::filesystem::path content_dir)
      : content_dir_(std::move(content_dir)) {}

  const std::filesystem::path& content_dir() const { return content_dir_; }

  // The description made from `text` (the scene file `file`, just read) and
  // the templates as they read now; null when something differs.
  std::shared_ptr<const SceneDescription> find(const std::string& file, const std::string& text);
  // Keeps `made`, the description of the scene file's `text`, in place of
  // any before it.
  std::shared_ptr<const SceneDescription> keep(const std::string& text, SceneDescription made);

  // Whether this description passed the check against the schemas already:
  // the schemas do not change while the game runs.
  bool checked(const SceneDescription& description) const;
  void mark_checked(const SceneDescription& description);

 private:
  struct Entry {
    std::shared_ptr<const SceneDescription> description;
    bool checked = false;
  };

  bool unchanged(const SceneDescription& description) const;

  const std::filesystem::path content_dir_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace curb
