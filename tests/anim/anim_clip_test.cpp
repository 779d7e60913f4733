/*
 * Reads clips from their scene JSON with FieldCodec<AnimClip>, writes them back and checks the
 * errors for malformed ones. Reading sorts events and limb keys by time, so the written form can
 * differ from the scene's text but must stay the same when read and written again. Bad input
 * throws a SchemaError that gives the place and what was expected there.
 */
#include "engine/anim/anim_clip.h"

#include <gtest/gtest.h>

#include "tests/support/no_refs.h"

namespace curb {
namespace {

using nlohmann::json;
using testing::NoRefs;

TEST(AnimClipCodec, ReadsTheSceneFormAndWritesItBack) {
  // The events are listed with 1.0 before 0.5, so the checks below fail if reading keeps the
  // file's order.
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
  // Compares two written forms, not the written form with the scene, whose events stand in another
  // order.
  EXPECT_EQ(FieldCodec<AnimClip>::write(again), written);
  // This event was given no "arg", and the key is left out on writing instead of appearing as
  // null.
  EXPECT_EQ(written["events"][0],
            json::parse(R"({"time": 0.5, "call": "Talk1", "target": "TalkingGuyScript"})"));
}

TEST(AnimClipCodec, LimbKeysAndLoopReadInTimeOrderAndWriteBack) {
  const json scene = json::parse(R"({"parameter": "Walk", "duration": 0.8, "loop": true, "limbs": [
      {"limb": "Hips/Left Leg", "keys": [[0.5, [-25, 0, 0]], [0, [25, 0, 0]]]}]})");
  AnimClip clip;
  FieldCodec<AnimClip>::read(clip, scene, NoRefs{});
  EXPECT_TRUE(clip.loop);
  ASSERT_NE(clip.track("Hips/Left Leg"), nullptr);
  // A track is found by its full path; the last part of it is not enough, and a miss gives a null
  // pointer.
  EXPECT_EQ(clip.track("Left Leg"), nullptr);
  // A reference into the clip, so it holds only while the clip's limbs are left alone.
  const std::vector<LimbKey>& keys = clip.track("Hips/Left Leg")->keys;
  ASSERT_EQ(keys.size(), 2u);
  // 25 belongs to the key at time 0, which came second in the scene; sorting puts it first.
  EXPECT_FLOAT_EQ(keys[0].rotation.x, 25);

  const json written = FieldCodec<AnimClip>::write(clip);
  // The exact comparison works because 0.5 and -25 have exact binary forms, and the JSON library
  // compares whole and fractional numbers by value.
  EXPECT_EQ(written["limbs"][0]["keys"][1], json::parse("[0.5, [-25, 0, 0]]"));
  AnimClip again;
  FieldCodec<AnimClip>::read(again, written, NoRefs{});
  EXPECT_EQ(FieldCodec<AnimClip>::write(again), written);
}

TEST(AnimClipCodec, BadClipNamesWhereAndWhatWasExpected) {
  struct Row {
    const char* clip;
    const char* message;
  };
  // Paths use slashes and count from 0, down into a key's own array: /limbs/0/keys/1/0 is the time
  // of the second key of the first limb, and /limbs/0/keys/0/1 is the rotation of its first key.
  // The rows also fix rules that span several fields: times lie from 0 to the duration, a looping
  // clip has no events, and a limb appears once in a clip.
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
      {R"({"parameter": "Walk", "duration": 1, "loop": 1})", "/loop: expected true or false"},
      {R"({"parameter": "Walk", "duration": 1, "loop": true, "events": [{"time": 0.5, "call": "A"}]})",
       "/events: a looping clip has no events"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": {}})", "/limbs: expected an array"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"keys": [[0, [0, 0, 0]]]}]})",
       "/limbs/0/limb: expected the path of a child"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"limb": "Leg", "keys": []}]})",
       "/limbs/0/keys: expected an array of keys"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"limb": "Leg", "key": []}]})",
       "/limbs/0/key: unknown key; expected limb or keys"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"limb": "Leg", "keys": [[0, [0, 0, 0]], [2, [1, 0, 0]]]}]})",
       "/limbs/0/keys/1/0: expected a time from 0 to the clip's duration"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"limb": "Leg", "keys": [[0, [0, 0]]]}]})",
       "/limbs/0/keys/0/1: expected a rotation [x, y, z] in degrees"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"limb": "Leg", "keys": [{"time": 0}]}]})",
       "/limbs/0/keys/0: expected a key [time, [x, y, z]]"},
      {R"({"parameter": "Kick", "duration": 1, "limbs": [{"limb": "Leg", "keys": [[0, [0, 0, 0]]]},
          {"limb": "Leg", "keys": [[1, [0, 0, 0]]]}]})",
       "/limbs/1/limb: expected each limb once in a clip"},
  };
  for (const Row& row : rows) {
    // A new clip for each row, so whatever a failed read has already filled in cannot reach the
    // next one.
    AnimClip clip;
    try {
      FieldCodec<AnimClip>::read(clip, json::parse(row.clip), NoRefs{});
      ADD_FAILURE() << "took " << row.clip;
    } catch (const SchemaError& e) {
      // Looks for the message anywhere in the error text, so a row may give just a part of it, as
      // the first one does.
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos)
          << row.clip << " gave " << e.what();
    }
  }
}

}  // namespace
}  // namespace curb
