#include "engine/anim/anim_clip.h"

#include <gtest/gtest.h>

#include "tests/support/no_refs.h"

namespace curb {
namespace {

using nlohmann::json;
using testing::NoRefs;

TEST(AnimClipCodec, ReadsTheSceneFormAndWritesItBack) {
  const json scene = json::parse(R"({"parameter": "Talk", "duration": 1.5, "events": [
      {"time": 1.0, "call": "Talk2", "target": "TalkingGuyScript", "arg": 2},
      {"time": 0.5, "call": "Talk1", "target": "TalkingGuyScript"}]})");
  AnimClip clip;
  FieldCodec<AnimClip>::read(clip, scene, NoRefs{});
  EXPECT_EQ(clip.parameter, "Talk");
  EXPECT_FLOAT_EQ(clip.duration, 1.5f);
  ASSERT_EQ(clip.events.size(), 2u);
  EXPECT_EQ(clip.events[0].call, "Talk1");  // kept in time order
  EXPECT_EQ(clip.events[1].arg, OpArg(2));

  const json written = FieldCodec<AnimClip>::write(clip);
  AnimClip again;
  FieldCodec<AnimClip>::read(again, written, NoRefs{});
  EXPECT_EQ(FieldCodec<AnimClip>::write(again), written);
  EXPECT_EQ(written["events"][0],
            json::parse(R"({"time": 0.5, "call": "Talk1", "target": "TalkingGuyScript"})"));
}

TEST(AnimClipCodec, BadClipNamesWhereAndWhatWasExpected) {
  struct Row {
    const char* clip;
    const char* message;
  };
  const Row rows[] = {
      {R"("Talk")", "expected a clip {\"parameter\""},
      {R"({"duration": 1})", "/parameter: missing; expected a text"},
      {R"({"parameter": 3, "duration": 1})", "/parameter: expected a text"},
      {R"({"parameter": "Talk"})", "/duration: expected a number of seconds above 0"},
      {R"({"parameter": "Talk", "duration": 0})",
       "/duration: expected a number of seconds above 0"},
      {R"({"parameter": "Talk", "duration": 1, "lenght": 2})", "/lenght: unknown key"},
      {R"({"parameter": "Talk", "duration": 1, "events": {}})", "/events: expected an array"},
      {R"({"parameter": "Talk", "duration": 1, "events": [{"call": "A"}]})",
       "/events/0/time: expected a number of seconds"},
      {R"({"parameter": "Talk", "duration": 1, "events": [{"time": 0.5, "call": "A"},
          {"time": 1.5, "call": "B"}]})",
       "/events/1/time: expected a time from 0 to the clip's duration"},
      {R"({"parameter": "Talk", "duration": 1, "events": [{"time": -0.1, "call": "A"}]})",
       "/events/0/time: expected a time from 0"},
      {R"({"parameter": "Talk", "duration": 1, "events": [{"time": 0.5}]})",
       "/events/0/call: missing; expected a text"},
      {R"({"parameter": "Talk", "duration": 1, "events": [{"time": 0.5, "call": "A", "Target": "X"}]})",
       "/events/0/Target: unknown key; expected time, call, target or arg"},
      {R"({"parameter": "Talk", "duration": 1, "events": [{"time": 0.5, "call": "A", "arg": [1]}]})",
       "/events/0/arg: expected a text, an integer or a number"},
  };
  for (const Row& row : rows) {
    AnimClip clip;
    try {
      FieldCodec<AnimClip>::read(clip, json::parse(row.clip), NoRefs{});
      ADD_FAILURE() << "took " << row.clip;
    } catch (const SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos)
          << row.clip << " gave " << e.what();
    }
  }
}

}  // namespace
}  // namespace curb
