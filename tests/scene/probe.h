#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"

namespace curb::test {

// A component with a field of every kind, whose hooks write "<label> <hook>"
// lines to the debug log so tests can see what ran, in order.
class Probe : public Component {
 public:
  static constexpr const char* kTypeName = "Probe";
  int count = 0;
  float speed = 1;
  std::string label;
  glm::vec3 offset{0};
  Ref<SceneObject> target;
  Ref<Probe> twin;
  std::vector<Ref<SceneObject>> items;
  Binding on_tap;

  void Add(int n) { count += n; }
  void on_created() override {
    // Fields are set before any hook: show where the target points by then.
    runtime().log(label + " created" + (target ? " -> " + target->path() : ""));
  }
  void on_hidden() override { runtime().log(label + " hidden"); }
  void on_destroyed() override { runtime().log(label + " destroyed"); }
};

class Marker : public Component {
 public:
  static constexpr const char* kTypeName = "Marker";
  int value = 0;
};

inline void register_probes(SchemaRegistry& registry) {
  registry.add<Probe>()
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("label", &Probe::label)
      .field("offset", &Probe::offset)
      .field("target", &Probe::target)
      .field("twin", &Probe::twin)
      .field("items", &Probe::items)
      .field("on_tap", &Probe::on_tap)
      .op("Add", &Probe::Add);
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

}  // namespace curb::test
