#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_issue.h"

namespace curb {

// What a scene asks of an engine piece at load beyond what each field says on its own: the
// physics' bodies and how many of them start inside one another, the meshes' vertices. A piece
// that a scene could ask too much of registers a limit with the schemas. Checking a description
// (every load, and validate) gives a fresh tally every component of the types the limit names,
// read from the file, and adds what the tally finds to the description's problems: a scene that
// passes loads in bounded time and memory.
class LoadTally {
 public:
  virtual ~LoadTally() = default;
  // `read`: the component as the file sets it, its type's defaults and then the fields given;
  // valid for this call only. `object`: its index in the description's objects.
  virtual void add(const Component& read, std::size_t object) = 0;
  // What the scene asks past the limit, once every component was added.
  virtual std::vector<SceneIssue> finish(const SceneDescription& description) = 0;
};

struct LoadLimit {
  std::vector<std::string> types;
  std::function<std::unique_ptr<LoadTally>()> tally;
};

// Where each object of the description is at load: its local-to-world matrix as the scene
// places it, before any component moves it.
std::vector<glm::mat4> world_at_load(const SceneDescription& description);
// Whether each object is shown in the hierarchy at load: it and all its parents active.
std::vector<bool> shown_at_load(const SceneDescription& description);

}  // namespace curb
