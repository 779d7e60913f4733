#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace curb {

class SceneObject;

// What a search for components of one type, or for objects of one tag, found,
// kept until the scene's shape changes: an object made, moved, shown, hidden or
// tagged, a component added, enabled, disabled or destroyed. Games ask "the
// camera", "the shown control panel", "the player" every frame, and the answer
// changes far less often than that.
class ComponentQueries {
 public:
  enum class Mode : std::uint8_t { Shown, All, Active };

  void scene_changed() { ++version_; }
  std::uint64_t version() const { return version_; }

  // The cached list for `T` in `mode`, rebuilt by `build` when stale. The list
  // lives until the next change: read it, do not call out while holding it.
  template <class T, class Build>
  const std::vector<T*>& get(Mode mode, Build&& build) {
    const std::size_t index = type_number<T>() * kModes + static_cast<std::size_t>(mode);
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    if (!entry.found || entry.version != version_) {
      entry.found = std::make_shared<std::vector<T*>>(build());
      entry.version = version_;
    }
    return *static_cast<std::vector<T*>*>(entry.found.get());
  }

  // The same for the shown objects tagged `tag`.
  template <class Build>
  const std::vector<SceneObject*>& tagged(std::string_view tag, Build&& build) {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) it = tagged_.emplace(std::string(tag), Tagged{}).first;
    Tagged& entry = it->second;
    if (!entry.filled || entry.version != version_) {
      entry.found = build();
      entry.version = version_;
      entry.filled = true;
    }
    return entry.found;
  }

 private:
  static constexpr std::size_t kModes = 3;
  struct Entry {
    std::uint64_t version = 0;
    std::shared_ptr<void> found;
  };

  struct Tagged {
    std::uint64_t version = 0;
    bool filled = false;
    std::vector<SceneObject*> found;
  };

  std::uint64_t version_ = 0;
  // By type number and mode.
  std::vector<Entry> entries_;
  std::map<std::string, Tagged, std::less<>> tagged_;
};

}  // namespace curb
