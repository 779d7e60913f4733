/*
 * Reads LevelInfo records from JSON through their field codec, with a small resolver standing in
 * for a scene. One test covers a good record and how its references are written back; the other
 * covers bad ones, which must throw with the place of the mistake and leave the target record as
 * it was.
 */
#include "game/mission/LevelInfo.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace game {
namespace {

// Resolves "#a" and "#b" to two objects; anything else dangles.
struct TwoObjects : curb::RefResolver {
  // Declared before a and b, because members are initialised in order and both objects are created
  // in this runtime.
  curb::Runtime rt;
  curb::SceneObject& a = rt.create_object("a");
  curb::SceneObject& b = rt.create_object("b");
  curb::SceneObject* object(const std::string& ref) const override {
    if (ref == "#a") return &a;
    if (ref == "#b") return &b;
    // The resolver does not know where the reference stood and gives an empty place; the reader
    // has to supply it, as in "/checkPoints/1" below.
    throw curb::SchemaError("", "no object " + ref);
  }
  curb::Component* component(const std::string& ref) const override {
    throw curb::SchemaError("", "no component " + ref);
  }
};

using Codec = curb::FieldCodec<LevelInfo>;

TEST(LevelRecord, ReadsEveryFieldAndKeepsDefaultsForTheOnesLeftOut) {
  TwoObjects refs;
  LevelInfo level;
  Codec::read(level, nlohmann::json::parse(R"({"levelno": "4", "checkPoints": ["#a", "#b"],
                                        "EndPoint": "#b", "levelTime": 45.5})"),
              refs);
  EXPECT_EQ(level.levelno, "4");
  ASSERT_EQ(level.checkPoints.size(), 2u);
  EXPECT_EQ(level.checkPoints[1], &refs.b);
  EXPECT_EQ(level.EndPoint, &refs.b);
  EXPECT_EQ(level.levelTime, 45.5f);
  EXPECT_EQ(level.levelscore, 0);
  EXPECT_FALSE(level.startPoint);
  // References are written as scene paths, not in the "#a" form they were read from.
  EXPECT_EQ(Codec::write(level)["checkPoints"], nlohmann::json::parse(R"(["/a", "/b"])"));
}

TEST(LevelRecord, AMistakeNamesItsPlaceInTheRecord) {
  // The place is a path into the JSON, with list entries counted from 0; an empty one means the
  // record as a whole.
  struct Row {
    const char* json;
    const char* where;
  };
  const Row rows[] = {
      {R"({"levelTme": 30})", "/levelTme"},  // a misspelt field is not silently dropped
      {R"({"levelTime": "long"})", "/levelTime"},
      {R"({"levelscore": 2.5})", "/levelscore"},
      {R"({"checkPoints": ["#a", "#nowhere"]})", "/checkPoints/1"},
      {R"(["#a"])", ""},
  };
  TwoObjects refs;
  for (const Row& row : rows) {
    LevelInfo level;
    // Differs from the default of 0, so a reset of the record would show as well as a partial
    // read.
    level.levelscore = 7;
    try {
      Codec::read(level, nlohmann::json::parse(row.json), refs);
      ADD_FAILURE() << row.json << " was read";
    } catch (const curb::SchemaError& e) {
      EXPECT_EQ(e.where(), row.where) << row.json;
    }
    EXPECT_EQ(level.levelscore, 7) << row.json;  // nothing half-read
  }
}

}  // namespace
}  // namespace game
