#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "tests/support/temp_dir.h"

namespace curb::console::testing {

using curb::testing::TempDir;

// A small component with one field of each kind and operations of each
// argument kind; its hooks write to the debug log so tests can see when they ran.
class Crate : public Component {
 public:
  static constexpr const char* kTypeName = "Crate";
  int count = 0;
  float speed = 1;
  std::string label;
  glm::vec3 offset{0};
  Ref<SceneObject> target;
  Ref<Crate> twin;
  std::vector<float> weights;

  void on_created() override { runtime().log("Crate created " + label); }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Scale(float f) { speed *= f; }
  void Say(std::string text) { runtime().log(std::move(text)); }
  bool Ready() { return count > 2; }
  // Faults when no target is set, as game code does with a missing object.
  void HideTarget() { target->set_active(false); }
  void Pause() { runtime().time().set_time_scale(0); }
  Routine Later() {
    co_await wait_seconds(1);
    runtime().log("later");
  }
};

inline void register_crate(Runtime& rt) {
  schemas(rt)
      .add<Crate>()
      .field("count", &Crate::count)
      .field("speed", &Crate::speed)
      .field("label", &Crate::label)
      .field("offset", &Crate::offset)
      .field("target", &Crate::target)
      .field("twin", &Crate::twin)
      .field("weights", &Crate::weights)
      .op("Bump", &Crate::Bump)
      .op("Add", &Crate::Add)
      .op("Scale", &Crate::Scale)
      .op("Say", &Crate::Say)
      .op("Ready", &Crate::Ready)
      .op("HideTarget", &Crate::HideTarget)
      .op("Pause", &Crate::Pause)
      .op("Later", &Crate::Later);
}

// A runtime with the Crate type and a console on it. `ask` checks what every
// answer must be (one line of JSON with "ok" first) and returns it parsed.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { register_crate(rt); }

  nlohmann::ordered_json ask(std::string_view line) {
    const std::string answer = console.handle(line);
    EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
    auto json = nlohmann::ordered_json::parse(answer);
    EXPECT_TRUE(json.is_object()) << answer;
    EXPECT_EQ(json.begin().key(), "ok") << answer;
    return json;
  }
  // The answer of a command that must succeed, without "ok".
  nlohmann::ordered_json ok(std::string_view line) {
    auto json = ask(line);
    EXPECT_EQ(json["ok"], true) << line << " -> " << json.dump();
    json.erase("ok");
    return json;
  }
  // The error of a command that must fail.
  std::string fail(std::string_view line) {
    auto json = ask(line);
    EXPECT_EQ(json["ok"], false) << line << " -> " << json.dump();
    EXPECT_EQ(json.size(), 2u) << json.dump();
    return json.value("error", "");
  }

  TempDir temp;  // first: it outlives whatever the runtime keeps open in it
  Runtime rt;
  Console console{rt};
};

}  // namespace curb::console::testing
