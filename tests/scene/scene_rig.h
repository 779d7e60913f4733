#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "tests/support/probe.h"

namespace curb::testing {

// A second type, for references to a component of another kind.
struct Marker : Component {
  static constexpr const char* kTypeName = "Marker";
  int value = 0;
};

inline void register_probes(SchemaRegistry& registry) {
  register_probe(registry);
  registry.add<Marker>().field("value", &Marker::value);
}

inline const char* fixtures() {
  return CURB_FIXTURES "/scene";
}

// A runtime with the probe types and a loader over the fixture scenes.
struct SceneRig {
  SceneRig() {
    register_probes(schemas(rt));
    loader = &rt.provide(std::make_unique<SceneLoader>(rt, fixtures()));
  }
  // Loads `name` at once and runs the frame that switches to it.
  void enter(const char* name) {
    loader->load(name);
    rt.run_frame();
    rt.debug_log().take_new();
  }
  std::vector<std::string> root_names() const {
    std::vector<std::string> names;
    for (const SceneObject* root : rt.roots()) names.push_back(root->name());
    return names;
  }

  Runtime rt;
  SceneLoader* loader = nullptr;
};

}  // namespace curb::testing
