/*
 * Works a component type's schema on live Probe objects: fields read from and written to JSON,
 * operations called by name at once or later, fields copied with their references remapped, and
 * bindings run. SetUp registers Probe with the runtime's own registry, which has to come before a
 * test looks up the type or calls an operation by name. A bad field value throws SchemaError and a
 * bad operation call throws Fault, but a faulty binding only writes to the error log. Timed tests
 * count frames of 1/60 s.
 */
#include "engine/scene/schema.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/no_refs.h"
#include "tests/support/probe.h"

namespace curb {
namespace {

using testing::NoRefs;
using testing::Probe;

class SchemaTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::register_probe(schemas(rt)); }
  Runtime rt;
};

TEST_F(SchemaTest, FieldsReadAndWriteByKind) {
  Probe& p = rt.create_object("p").add<Probe>();
  const Schema& s = schemas(rt).of(p);
  NoRefs none;
  s.field("count")->read(p, 7, none);
  s.field("speed")->read(p, 2, none);
  s.field("label")->read(p, "hi", none);
  s.field("offset")->read(p, nlohmann::json::array({1, 2, 3}), none);
  EXPECT_EQ(p.count, 7);
  EXPECT_FLOAT_EQ(p.speed, 2.0f);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(s.field("offset")->write(p), nlohmann::json::array({1.0, 2.0, 3.0}));
  // A reference that was never set is written as null.
  EXPECT_EQ(s.field("target")->write(p), nullptr);
  EXPECT_EQ(s.field("items")->kind, "list of object");
}

TEST_F(SchemaTest, WrongKindNamesWhatWasExpected) {
  Probe& p = rt.create_object("p").add<Probe>();
  const Schema& s = schemas(rt).of(p);
  NoRefs none;
  struct Row {
    const char* field;
    nlohmann::json value;
    const char* message;
  };
  // A "/1: " at the front of a message is the place of the bad element within the array.
  // 18446744073709551615 is past the signed 64-bit range too: converted to signed before the range
  // check it would become -1 and pass as an int.
  const Row rows[] = {
      {"count", 1.5, "expected an integer"},
      {"speed", "fast", "expected a number"},
      {"label", 3, "expected a text"},
      {"offset", nlohmann::json::array({1, 2}), "expected an array of 3 numbers"},
      {"offset", nlohmann::json::array({1, "x", 3}), "/1: expected a number"},
      {"target", 5, "expected an object reference \"#id\" or null"},
      {"items", nlohmann::json::array({nullptr, 4}), "/1: expected an object reference"},
      // Numbers that do not fit are refused, not wrapped or turned into infinity.
      {"count", 1000000000000LL, "expected an integer from -2147483648 to 2147483647"},
      {"count", 18446744073709551615ULL, "expected an integer from"},
      {"speed", 1e300, "expected a number of magnitude at most 3.40282e+38"},
      {"offset", nlohmann::json::array({1, 1e39, 3}), "/1: expected a number of magnitude"},
  };
  for (const Row& row : rows) {
    try {
      s.field(row.field)->read(p, row.value, none);
      ADD_FAILURE() << row.field << " took " << row.value;
    } catch (const SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos)
          << row.field << ": " << e.what();
    }
  }
}

TEST_F(SchemaTest, OperationsByNameWithArguments) {
  Probe& p = rt.create_object("p").add<Probe>();
  invoke(p, "Bump");
  invoke(p, "Add", 3);
  invoke(p, "Scale", 2.0f);
  invoke(p, "Name", std::string("x"));
  // Bump makes 1 and Add brings it to 4; Scale doubles the starting speed of 1.
  EXPECT_EQ(p.count, 4);
  EXPECT_FLOAT_EQ(p.speed, 2.0f);
  EXPECT_EQ(p.label, "x");
  // The operation's own result comes back through invoke: 4 is more than 2.
  EXPECT_EQ(invoke(p, "Ready"), true);
  EXPECT_THROW(invoke(p, "Missing"), Fault);
  EXPECT_THROW(invoke(p, "Add", std::string("three")), Fault);
  try {
    invoke(p, "Scale", std::string("x"));
    ADD_FAILURE() << "Scale took a text";
  } catch (const Fault& e) {
    EXPECT_EQ(std::string(e.what()), "operation Scale takes a number");
  }
  // A missing argument is refused, not filled in with a zero or an empty text.
  EXPECT_THROW(invoke(p, "Add"), Fault);
  try {
    invoke(p, "Name");
    ADD_FAILURE() << "Name ran without its text";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "operation Name takes a text");
  }
}

TEST_F(SchemaTest, RoutineOperationStartsOnTheComponent) {
  Probe& p = rt.create_object("p").add<Probe>();
  invoke(p, "Later");
  // Later waits one second, which is 60 frames: after 59 it must still be waiting, and after 61 it
  // must have gone on. The exact frame in between is left open.
  rt.run_frames(59);
  EXPECT_EQ(p.count, 0);
  rt.run_frames(2);
  EXPECT_EQ(p.count, 1);
}

TEST_F(SchemaTest, CallLaterByNameRunsAtTheEndOfTheDueFrame) {
  Probe& p = rt.create_object("p").add<Probe>();
  call_later(p, "Bump", 0.5);
  // An unknown name faults at the call itself, not half a second later.
  EXPECT_THROW(call_later(p, "Nope", 0.5), Fault);
  // Half a second is 30 frames, so the call is still pending after 29 and has run by the end of
  // the next. The 60 further frames show that it does not repeat.
  rt.run_frames(29);
  EXPECT_EQ(p.count, 0);
  rt.run_frames(1);
  EXPECT_EQ(p.count, 1);
  rt.run_frames(60);
  EXPECT_EQ(p.count, 1);
}

TEST_F(SchemaTest, CopyRemapsReferencesIntoTheCopy) {
  SceneObject& a = rt.create_object("a");
  SceneObject& b = rt.create_object("b");
  SceneObject& outside = rt.create_object("outside");
  Probe& pa = a.add<Probe>();
  Probe& pb = b.add<Probe>();
  pa.target = &a;
  pa.items = {Ref<SceneObject>(&a), Ref<SceneObject>(&outside)};
  pa.twin = &pa;
  RefRemap remap;
  // Only a and its Probe have entries. The object outside has none, so the copied list must still
  // point at it, while references to a turn into references to b.
  remap.objects[&a] = &b;
  remap.components[&pa] = &pb;
  for (const auto& f : schemas(rt).of(pa).fields) f.copy(pa, pb, remap);
  EXPECT_EQ(pb.target.get_if(), &b);
  EXPECT_EQ(pb.items[0].get_if(), &b);
  EXPECT_EQ(pb.items[1].get_if(), &outside);
  EXPECT_EQ(pb.twin.get_if(), &pb);
}

TEST_F(SchemaTest, BindingFaultIsLoggedNotThrown) {
  Probe& p = rt.create_object("p").add<Probe>();
  // Component, operation name and argument; the last binding has no component at all.
  Binding ok{Ref<Component>(&p), "Add", 2};
  Binding bad{Ref<Component>(&p), "Nope", {}};
  Binding dead{};
  run_binding(rt, ok, "tap");
  run_binding(rt, bad, "tap");
  run_binding(rt, dead, "tap");
  EXPECT_EQ(p.count, 2);
  ASSERT_EQ(rt.error_log().lines().size(), 2u);
  // The prefix names the component and its object's path. With an empty reference there is
  // neither, so the line is put under engine.
  EXPECT_EQ(rt.error_log().lines()[0], "[Probe on /p] tap: Probe has no operation Nope");
  EXPECT_EQ(rt.error_log().lines()[1], "[engine] tap: empty reference");
}

}  // namespace
}  // namespace curb
