/*
 * Checks that kit components can be created, filled in and operated purely by name. The fixture
 * registers the schemas, make() creates a component from its type name, set() reads a JSON value
 * into a field and invoke() calls an operation. Values that name other objects go through ByPath,
 * which looks them up in the runtime. The tests then run frames or read the input to see that the
 * components really work with what they were given.
 */
#include "engine/kits/kits_schemas.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/kits/car_axes.h"
#include "engine/kits/joystick.h"
#include "engine/kits/minimap_target_icon.h"
#include "engine/kits/on_foot_control.h"
#include "engine/scene/schema.h"

namespace curb {
namespace {

// Scene files and bindings reach the kits only through their schemas.
struct ByPath : RefResolver {
  explicit ByPath(Runtime& rt) : rt(rt) {}
  SceneObject* object(const std::string& ref) const override { return rt.find_path(ref); }
  // A reference is a path, a colon and a type name: "/pad:Joystick" gives the Joystick on /pad. An
  // unknown path gives null.
  Component* component(const std::string& ref) const override {
    const auto colon = ref.find(':');
    SceneObject* o = rt.find_path(ref.substr(0, colon));
    return o ? o->get(ref.substr(colon + 1)) : nullptr;
  }
  Runtime& rt;
};

class KitsSchemaTest : public ::testing::Test {
 protected:
  // Must come before the first make(), which finds its types only through these schemas.
  KitsSchemaTest() { register_kits_schemas(schemas(rt)); }

  Component& make(SceneObject& o, const char* type) {
    const Schema* s = schemas(rt).find(type);
    // Throws because a fatal gtest assertion cannot be used in a function that returns a value;
    // the exception fails the test with the missing name.
    if (!s) throw Fault(std::string("no schema ") + type);
    return s->create(o);
  }
  void set(Component& c, const char* field, const nlohmann::json& value) {
    const FieldInfo* f = schemas(rt).of(c).field(field);
    if (!f) throw Fault(std::string("no field ") + field);
    f->read(c, value, ByPath(rt));
  }

  Runtime rt;
};

TEST_F(KitsSchemaTest, EveryKitTypeIsRegisteredUnderItsName) {
  const char* names[] = {"DrivableCar",        "CarControlPanel",      "Joystick", "OnFootControl",
                         "AiCharacterControl", "ThirdPersonCharacter", "NavAgent", "Minimap",
                         "MinimapIcon",        "MinimapTargetIcon"};
  for (const char* name : names) {
    SceneObject& o = rt.create_object(name);
    EXPECT_EQ(make(o, name).type_name(), name);
  }
}

TEST_F(KitsSchemaTest, AnOnFootCharacterBuiltFromSceneValues) {
  SceneObject& pad = rt.create_object("JoyStick");
  make(pad, "Joystick");
  SceneObject& hero = rt.create_object("hero");
  Component& control = make(hero, "OnFootControl");
  set(control, "joystick", "/JoyStick");
  set(control, "speed", 2);
  set(control, "check", false);
  // write() is the way back from the component to JSON, and has to return what set() put in.
  EXPECT_EQ(schemas(rt).of(control).field("check")->write(control), false);

  rt.input().axes[kStickVerticalInput] = 1;
  rt.run_frames(60);
  // A second with the stick pushed forward moves nothing, so the false read from JSON has reached
  // the control.
  EXPECT_EQ(hero.position(), glm::vec3(0));
  set(control, "check", true);
  rt.run_frames(60);
  // One second at the speed of 2 that was set by name.
  EXPECT_NEAR(hero.position().z, 2, 1e-3f);
}

TEST_F(KitsSchemaTest, OperationsByName) {
  SceneObject& pad = rt.create_object("pad");
  Component& stick = make(pad, "Joystick");
  rt.input().axes[kStickHorizontalInput] = 1;
  invoke(stick, "Recentre");
  // The full drag was never read before the call, and it must not move the stick afterwards.
  EXPECT_EQ(static_cast<Joystick&>(stick).stick, glm::vec2(0));

  Component& panel = make(rt.create_object("controls"), "CarControlPanel");
  invoke(panel, "Press", std::string("Gas"));
  // The panel writes the shared input at once, so no frame is needed between pressing and reading.
  EXPECT_FLOAT_EQ(rt.input().axis(kThrottleAxis), 1);
  invoke(panel, "Release", std::string("Gas"));
  EXPECT_FLOAT_EQ(rt.input().axis(kThrottleAxis), 0);

  SceneObject& goal = rt.create_object("goal");
  Component& icon = make(rt.create_object("icon"), "MinimapTargetIcon");
  set(icon, "target", "/goal");
  invoke(icon, "Hide");
  // Hiding clears only the shown flag; the target is kept.
  EXPECT_EQ(MinimapTargetIcon::of(rt).target.get_if(), &goal);
  EXPECT_FALSE(MinimapTargetIcon::of(rt).shown);
}

}  // namespace
}  // namespace curb
