#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace curb {

class SceneObject;

// What a search for components of one type, or for objects of one tag, found,
// kept until a change that can alter that answer. Games ask "the camera", "the
// shown control panel", "the player" every frame, and the answer changes far
// less often than that; a change to one part of the scene (a dialog shown, a
// coin taken) leaves the answers about the rest standing.
//
// The runtime tells it each change by what it touched:
// - a component added, shown, hidden, marked for destroy or destroyed:
//   `component_changed`, which makes stale the lists of every searched type it
//   is (its own and its bases);
// - an object shown, hidden, moved in the hierarchy or destroyed: the same for
//   every component at or below it (the lists are in scene order, so a move
//   can reorder them) and `tag_changed` for every tag there;
// - an object made or tagged: `tag_changed` for its tags alone.
// `scene_changed` counts each such change besides, whatever it touched.
class ComponentQueries {
 public:
  enum class Mode : std::uint8_t { Shown, All, Active };

  // Goes up with every change of the scene's shape (Runtime::scene_version);
  // the lists below do not read it.
  void scene_changed() { ++version_; }
  std::uint64_t version() const { return version_; }
  // Lists filled (each a walk of the scene), counted.
  std::uint64_t fills() const { return fills_ + tag_fills_; }

  // The lists that may hold `c`, or may now have to, are stale.
  void component_changed(Component& c) {
    const std::uint32_t id = c.type_id();
    if (id < exact_.size() && exact_[id].marked_at == fills_ &&
        exact_[id].checked == searched_.size()) {
      // Nothing was filled since its lists were last made stale.
      return;
    }
    mark_stale(c);
  }
  // The lists of objects tagged `tag` are stale.
  void tag_changed(std::string_view tag) {
    // Most objects are untagged, and few tags are searched for: a short list
    // to pass rather than a lookup for each object of a subtree.
    for (std::size_t i = 0; i < fresh_tags_.size(); ++i) {
      if (fresh_tags_[i].first != tag) continue;
      fresh_tags_[i].second->fresh = false;
      fresh_tags_[i] = fresh_tags_.back();
      fresh_tags_.pop_back();
      return;
    }
  }

  // The cached list for `T` in `mode`, rebuilt by `build` when stale. The list
  // lives until the next change that can alter it: read it, do not call out
  // while holding it.
  template <class T, class Build>
  const std::vector<T*>& get(Mode mode, Build&& build) {
    const std::uint32_t number = type_number<T>();
    if (number >= searched_by_number_.size()) searched_by_number_.resize(number + 1);
    Searched& searched = searched_by_number_[number];
    if (!searched.known) {
      searched.known = true;
      searched_.push_back({number, &is_a<T>});
    }
    Entry& entry = searched.modes[static_cast<std::size_t>(mode)];
    if (!entry.fresh) {
      entry.found = std::make_shared<std::vector<T*>>(build());
      entry.fresh = true;
      ++fills_;
    }
    return *static_cast<std::vector<T*>*>(entry.found.get());
  }

  // The same for the shown objects tagged `tag`.
  template <class Build>
  const std::vector<SceneObject*>& tagged(std::string_view tag, Build&& build) {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) it = tagged_.emplace(std::string(tag), Tagged{}).first;
    Tagged& entry = it->second;
    if (!entry.fresh) {
      entry.found = build();
      entry.fresh = true;
      fresh_tags_.emplace_back(it->first, &entry);
      ++tag_fills_;
    }
    return entry.found;
  }

 private:
  static constexpr std::size_t kModes = 3;
  struct Entry {
    bool fresh = false;
    std::shared_ptr<void> found;
  };
  // By the searched type's number.
  struct Searched {
    bool known = false;
    std::array<Entry, kModes> modes;
  };
  // A type searched for, in the order first searched, and how to tell whether
  // a component is one.
  struct SearchedType {
    std::uint32_t number;
    bool (*matches)(Component*);
  };
  // By a component's exact type number: the searched types it is one of, found
  // once for each searched type, the first time a component of the type changes
  // after that type was first searched for.
  struct Exact {
    std::size_t checked = 0;
    std::vector<std::uint32_t> is;
    // `fills_` when its lists were last made stale.
    std::uint64_t marked_at = 0;
  };
  struct Tagged {
    bool fresh = false;
    std::vector<SceneObject*> found;
  };

  template <class T>
  static bool is_a(Component* c) {
    return component_cast<T>(c) != nullptr;
  }
  void mark_stale(Component& c);

  std::uint64_t version_ = 0;
  std::vector<Searched> searched_by_number_;
  std::vector<SearchedType> searched_;
  std::vector<Exact> exact_;
  // Component lists filled so far, counted.
  std::uint64_t fills_ = 0;
  std::uint64_t tag_fills_ = 0;
  std::map<std::string, Tagged, std::less<>> tagged_;
  // The tag lists fresh now, by tag (the map's keys stay where they are).
  std::vector<std::pair<std::string_view, Tagged*>> fresh_tags_;
};

}  // namespace curb
