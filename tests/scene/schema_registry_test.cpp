/*
 * Checks which registrations the schema registry refuses, and that it remembers where each one was
 * made. add() returns a builder on which field() and op() calls chain, and each of them can be
 * given a place. Garage exists only to be registered: no object gets one and its methods do
 * nothing. Cases use a registry of their own, because a registration stays in it.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"

namespace curb {
namespace {

class Garage : public Component {
 public:
  static constexpr const char* kTypeName = "Garage";
  int count = 0;
  int spare = 0;
  void Open() {}
  void Close() {}
  void Park(int) {}
};

// Made-up places keep the expected messages the same when lines in this file move.
constexpr SourcePlace at(int line) {
  return {"game/shell/register.cpp", line};
}

// Each mistake is refused at the registration that makes it, naming the
// place of the first registration and of the second.
TEST(SchemaRegistry, RefusesANameTakenTwiceAndTheSceneFilesOwnKeys) {
  struct Row {
    const char* mistake;
    std::function<void(SchemaRegistry&)> register_it;
    const char* message;
  };
  const Row rows[] = {
      {"a type twice",
       [](SchemaRegistry& r) {
         r.add<Garage>(at(10));
         r.add<Garage>(at(20));
       },
       "component type \"Garage\" registered twice: at game/shell/register.cpp:10 and at "
       "game/shell/register.cpp:20"},
      {"a field twice",
       [](SchemaRegistry& r) {
         // The two calls name different members, count and spare, so it is the repeated name that
         // is refused.
         r.add<Garage>()
             .field("count", &Garage::count, at(11))
             .field("count", &Garage::spare, at(12));
       },
       "Garage field \"count\" registered twice: at game/shell/register.cpp:11 and at "
       "game/shell/register.cpp:12"},
      {"an operation twice, with another argument",
       [](SchemaRegistry& r) {
         // Close at 14 lies between the two, yet the message must name 13 and 15. Park takes an
         // int where Open takes nothing, and that does not make it a separate operation.
         r.add<Garage>()
             .op("Open", &Garage::Open, at(13))
             .op("Close", &Garage::Close, at(14))
             .op("Open", &Garage::Park, at(15));
       },
       "Garage operation \"Open\" registered twice: at game/shell/register.cpp:13 and at "
       "game/shell/register.cpp:15"},
      {"a field named type",
       [](SchemaRegistry& r) { r.add<Garage>().field("type", &Garage::count, at(16)); },
       "Garage field \"type\" at game/shell/register.cpp:16 takes the name of the scene file's "
       "own component key \"type\""},
  };
  for (const Row& row : rows) {
    // With a shared registry, the second row's add would already fail as a repeated Garage.
    SchemaRegistry registry;
    try {
      row.register_it(registry);
      ADD_FAILURE() << row.mistake << ": accepted";
    } catch (const RegistryError& e) {
      EXPECT_STREQ(e.what(), row.message) << row.mistake;
    }
  }
}

TEST(SchemaRegistry, APlaceIsTheCallersFileAndLineFromTheRepositoryRoot) {
  SchemaRegistry registry;
  registry.add<Garage>();
  // The line just above, where add() is called; the two statements must stay next to each other.
  const int line = __LINE__ - 1;
  EXPECT_EQ(registry.find("Garage")->place.text(),
            "tests/scene/schema_registry_test.cpp:" + std::to_string(line));
}

TEST(SchemaRegistry, RefusesAFieldNamedEnabled) {
  SchemaRegistry registry;
  // Kept outside the EXPECT_THROW, so only the field() call can satisfy it.
  auto garage = registry.add<Garage>();
  EXPECT_THROW(garage.field("enabled", &Garage::count), RegistryError);
  // The refused field leaves nothing behind, while the type stays registered.
  EXPECT_EQ(registry.find("Garage")->field("enabled"), nullptr);
}

TEST(SchemaRegistry, AFieldAndAnOperationMayShareAName) {
  SchemaRegistry registry;
  // Fields and operations are looked up separately, so one name can serve both.
  registry.add<Garage>().field("Open", &Garage::count).op("Open", &Garage::Open);
  const Schema& schema = *registry.find("Garage");
  EXPECT_NE(schema.field("Open"), nullptr);
  EXPECT_NE(schema.operation("Open"), nullptr);
}

}  // namespace
}  // namespace curb
