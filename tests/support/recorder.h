#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/scene/schema.h"

namespace curb::testing {

// Writes every hook it receives to a shared list as "<name>.<hook>", and is
// the far end of bindings: Hit(who) records `who` in `calls`.
class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  // Set before add<Recorder>() so the hooks run during add are recorded too.
  static inline std::vector<std::string>* next_out = nullptr;
  static inline std::string next_name;

  std::vector<std::string>* out = next_out;
  std::string name = next_name;
  std::vector<std::string> calls;

  void Hit(std::string who) { calls.push_back(std::move(who)); }

  void note(const char* hook) {
    if (out) out->push_back(name + "." + hook);
  }
  void on_created() override { note("created"); }
  void on_shown() override { note("shown"); }
  void on_started() override { note("started"); }
  void on_physics_step() override { note("physics"); }
  void on_frame() override { note("frame"); }
  void on_late_frame() override { note("late"); }
  void on_gui() override { note("gui"); }
  void on_hidden() override { note("hidden"); }
  void on_destroyed() override { note("destroyed"); }
};

inline void register_recorder(SchemaRegistry& registry) {
  registry.add<Recorder>().op("Hit", &Recorder::Hit);
}

// A Recorder on `o` whose hooks, from its first, go to `out` as "<name>.<hook>".
inline Recorder& record(SceneObject& o, std::vector<std::string>& out, std::string name) {
  Recorder::next_out = &out;
  Recorder::next_name = std::move(name);
  Recorder& r = o.add<Recorder>();
  Recorder::next_out = nullptr;
  Recorder::next_name.clear();
  return r;
}

}  // namespace curb::testing
