#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"

namespace curb::testing {

// A component with a field of every kind and an operation of every argument
// kind. Its hooks write "<label> <hook>" lines to the debug log so tests can
// see what ran, in order.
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
  std::vector<float> weights;
  Binding on_tap;

  void on_created() override {
    // Fields are set before any hook: show where the target points by then.
    runtime().log(label + " created" + (target ? " -> " + target->path() : ""));
  }
  void on_hidden() override { runtime().log(label + " hidden"); }
  void on_destroyed() override { runtime().log(label + " destroyed"); }

  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Scale(float f) { speed *= f; }
  void Name(std::string s) { label = std::move(s); }
  void Say(std::string text) { runtime().log(std::move(text)); }
  bool Ready() { return count > 2; }
  // Faults when no target is set, as game code does with a missing object.
  void HideTarget() { target->set_active(false); }
  void Pause() { runtime().time().set_time_scale(0); }
  Routine Later() {
    co_await wait_seconds(1);
    ++count;
    runtime().log("later");
  }
};

inline void register_probe(SchemaRegistry& registry) {
  registry.add<Probe>()
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("label", &Probe::label)
      .field("offset", &Probe::offset)
      .field("target", &Probe::target)
      .field("twin", &Probe::twin)
      .field("items", &Probe::items)
      .field("weights", &Probe::weights)
      .field("on_tap", &Probe::on_tap)
      .op("Bump", &Probe::Bump)
      .op("Add", &Probe::Add)
      .op("Scale", &Probe::Scale)
      .op("Name", &Probe::Name)
      .op("Say", &Probe::Say)
      .op("Ready", &Probe::Ready)
      .op("HideTarget", &Probe::HideTarget)
      .op("Pause", &Probe::Pause)
      .op("Later", &Probe::Later);
}

}  // namespace curb::testing
