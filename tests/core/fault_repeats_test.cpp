/*
 * Checks how the error log folds a fault that comes back on every frame. The first is written at
 * once, later ones are only counted, and the count follows as its own line after 60 frames without
 * the fault or when the runtime is destroyed. The fixture's component throws until a test clears
 * its flag.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

using Lines = std::vector<std::string>;

// A step that faults while `broken` is set, as a scene with a bad index does
// every frame.
class Broken : public Component {
 public:
  static constexpr const char* kTypeName = "Broken";
  bool broken = true;
  std::string what = "index -1 past the end of a list of 6";
  void on_frame() override {
    if (broken) throw Fault(what);
  }
};

constexpr const char* kLine =
    "[Broken on /GameManager] frame: index -1 past the end of a list of 6";

// The runtime has to be declared first, since the reference's initializer creates its object
// there.
struct FaultRepeatsTest : ::testing::Test {
  Runtime rt;
  Broken& broken = rt.create_object("GameManager").add<Broken>();
};

TEST_F(FaultRepeatsTest, AFaultEveryFrameIsOneLineThenItsCountWhenItStops) {
  rt.run_frames(4800);
  EXPECT_EQ(rt.error_log().lines(), Lines{kLine});
  broken.broken = false;
  rt.run_frames(59);  // not a whole second without it yet
  EXPECT_EQ(rt.error_log().lines(), Lines{kLine});
  rt.run_frame();
  // Of 4,800 faults the first was written in full, so the 60th quiet frame reports 4,799 repeats.
  EXPECT_EQ(rt.error_log().lines(), (Lines{kLine, std::string(kLine) + " (repeated 4,799 times)"}));
  rt.run_frames(120);
  EXPECT_EQ(rt.error_log().count(), 2u);

  broken.broken = true;  // coming back after it stopped is news again
  rt.run_frames(2);
  // The second of these two faults is only counted, so just one line is added.
  EXPECT_EQ(rt.error_log().lines().size(), 3u);
  EXPECT_EQ(rt.error_log().lines().back(), kLine);
}

TEST_F(FaultRepeatsTest, PausedFramesStillCountTowardsTheQuietSecond) {
  rt.run_frames(2);
  broken.broken = false;
  rt.time().set_time_scale(0);
  rt.run_frames(60);
  EXPECT_EQ(rt.error_log().lines().back(), std::string(kLine) + " (repeated once)");
}

TEST_F(FaultRepeatsTest, FaultsThatTakeTurnsAreCountedApartInTheOrderTheyFirstCame) {
  Broken& other = rt.create_object("Hud").add<Broken>();
  other.what = "no Slider";
  rt.run_frames(10);
  broken.broken = false;
  other.broken = false;
  rt.run_frames(60);
  // Ten frames give each component one full line and nine repeats, even though the two faults
  // alternate.
  EXPECT_EQ(
      rt.error_log().lines(),
      (Lines{kLine, "[Broken on /Hud] frame: no Slider", std::string(kLine) + " (repeated 9 times)",
             "[Broken on /Hud] frame: no Slider (repeated 9 times)"}));
}

// A console command or a test calling in between frames asked for the answer:
// it gets every line.
class FaultsWhenShown : public Component {
 public:
  static constexpr const char* kTypeName = "FaultsWhenShown";
  void on_shown() override { throw Fault("no Canvas"); }
};

TEST(FaultRepeats, FaultsOutsideAFrameAreAlwaysWritten) {
  Runtime rt;
  SceneObject& o = rt.create_object("Menu");
  o.add<FaultsWhenShown>();
  // Attaching to an active object already ran the shown hook once; hiding it first makes the next
  // call show it again.
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(rt.error_log().lines(), (Lines{"[FaultsWhenShown on /Menu] shown: no Canvas",
                                           "[FaultsWhenShown on /Menu] shown: no Canvas"}));
}

TEST(FaultRepeats, ARunEndingWhileAFaultRepeatsStillWritesItsCount) {
  // Declared outside the block because the runtime's destructor still writes the count through the
  // sink.
  Lines written;
  {
    Runtime rt;
    rt.error_log().set_sink([&](std::string_view line) { written.emplace_back(line); });
    rt.create_object("GameManager").add<Broken>();
    rt.run_frames(3);
  }
  EXPECT_EQ(written, (Lines{kLine, std::string(kLine) + " (repeated 2 times)"}));
}

TEST(FaultRepeats, CountsAreWrittenWithThousandsSeparated) {
  const std::pair<std::uint64_t, const char*> rows[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {4799, "4,799"}, {1234567, "1,234,567"}};
  for (const auto& [n, text] : rows) EXPECT_EQ(with_thousands(n), text) << n;
}

}  // namespace
}  // namespace curb
