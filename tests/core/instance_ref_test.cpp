/*
 * Exercises a static reference through which components find the one instance of a type. Boss
 * stores itself there when created and Crew reads it during a frame. What a read yields depends on
 * the runtime in use, and it turns empty once the component is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/runtime.h"

namespace curb {
namespace {

// A level's one manager, found by the others through its class.
class Boss : public Component {
 public:
  static constexpr const char* kTypeName = "Boss";
  static inline InstanceRef<Boss> instance;
  int cash = 0;
  // Runs inside add, so the tests can read the instance without running a frame first.
  void on_created() override { instance = this; }
};

// Reads the manager in its frame, as the level's other components do.
class Crew : public Component {
 public:
  static constexpr const char* kTypeName = "Crew";
  Boss* seen = nullptr;
  // Dereferencing throws a Fault when there is no Boss, so this never stores null.
  void on_frame() override { seen = &*Boss::instance; }
};

TEST(InstanceRef, SetWhenCreatedClearedWhenTheComponentOrItsObjectIsDestroyed) {
  Runtime rt;
  SceneObject& level = rt.create_object("GameManager");
  Boss& boss = level.add<Boss>();
  EXPECT_EQ(Boss::instance.get_if(), &boss);
  Boss::instance->cash = 150;
  EXPECT_EQ(boss.cash, 150);
  rt.destroy(boss);
  // Destruction waits for the end of the frame; after this call the boss reference dangles.
  rt.run_frame();
  EXPECT_FALSE(Boss::instance);

  Boss& next = rt.create_object("GameManager").add<Boss>();
  EXPECT_EQ(Boss::instance.get_if(), &next);
  const Ref<Boss> held = Boss::instance;
  rt.destroy(next.object());
  rt.run_frame();
  EXPECT_FALSE(Boss::instance);
  EXPECT_FALSE(held);
}

TEST(InstanceRef, ReadWhenThereIsNoneItFaultsNamingTheType) {
  Runtime rt;
  rt.create_object("Hud").add<Crew>();
  // Both frames fault, but the repeat is only counted, which leaves one line.
  rt.run_frames(2);
  EXPECT_EQ(rt.error_log().lines(), std::vector<std::string>{"[Crew on /Hud] frame: no Boss"});
  // Outside a frame the fault reaches the caller instead of the log.
  try {
    (void)*Boss::instance;
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "no Boss");
  }
}

TEST(InstanceRef, ANewerOneOverwritesAndClearingByHandForgetsIt) {
  Runtime rt;
  Boss& first = rt.create_object("a").add<Boss>();
  Boss& second = rt.create_object("b").add<Boss>();
  EXPECT_EQ(Boss::instance.get_if(), &second);
  rt.destroy(first.object());  // the older one going takes nothing with it
  rt.run_frame();
  EXPECT_EQ(Boss::instance.get_if(), &second);
  Boss::instance = nullptr;
  EXPECT_FALSE(Boss::instance);
}

TEST(InstanceRef, TwoRuntimesNeverSeeEachOthers) {
  // Held by pointer so that the older runtime can be destroyed while the newer one lives on.
  auto first = std::make_unique<Runtime>();
  Boss& first_boss = first->create_object("GameManager").add<Boss>();
  Crew& first_crew = first->create_object("Hud").add<Crew>();
  Runtime second;  // the newest: what a read outside any frame sees
  EXPECT_FALSE(Boss::instance);
  Boss& second_boss = second.create_object("GameManager").add<Boss>();
  Crew& second_crew = second.create_object("Hud").add<Crew>();
  EXPECT_EQ(Boss::instance.get_if(), &second_boss);

  // The first runtime is no longer the newest, yet its own Boss must be found while its frame
  // runs.
  first->run_frame();
  second.run_frame();
  EXPECT_EQ(first_crew.seen, &first_boss);
  EXPECT_EQ(second_crew.seen, &second_boss);

  first.reset();
  EXPECT_EQ(Boss::instance.get_if(), &second_boss);
  second.destroy(second_boss.object());
  second.run_frame();
  EXPECT_FALSE(Boss::instance);
}

TEST(InstanceRef, AnotherThreadWithoutARuntimeSeesNone) {
  Runtime rt;
  rt.create_object("GameManager").add<Boss>();
  // Starts true so that the check fails unless the thread really wrote false.
  bool seen = true;
  std::thread other([&] { seen = static_cast<bool>(Boss::instance); });
  other.join();
  EXPECT_FALSE(seen);
  EXPECT_TRUE(Boss::instance);
}

}  // namespace
}  // namespace curb
