/*
 * Exercises toasts, quitting and screen size on a runtime without a window, reaching the device
 * through the runtime and stepping time by whole frames. Toasts depend on frames being run, while
 * a screen size takes effect at once.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

TEST(Toast, ALongToastStaysUpForItsRealTimeAlsoWhilePaused) {
  Runtime rt;
  rt.manual_clock()->set_frame_seconds(0.5);
  // Stops game time, so the toast can only run out if it is counted in real time. At 0.5 s a
  // frame, six frames give 3 s and the seventh gives 3.5 s.
  rt.time().set_time_scale(0);
  Device& d = device(rt);
  rt.run_frame();
  d.show_toast("Sorry! no Video is available Right Now Try again Later");
  rt.run_frames(6);  // 3 s later
  ASSERT_NE(d.current_toast(), nullptr);
  EXPECT_EQ(d.current_toast()->text, "Sorry! no Video is available Right Now Try again Later");
  rt.run_frame();  // 3.5 s
  EXPECT_EQ(d.current_toast(), nullptr);
  ASSERT_EQ(d.toasts().size(), 1u);
  EXPECT_DOUBLE_EQ(d.toasts()[0].seconds, Device::kLongToastSeconds);
}

TEST(Toast, ANewToastReplacesTheOneOnScreen) {
  Runtime rt;
  Device& d = device(rt);
  d.show_toast("first");
  rt.run_frame();
  d.show_toast("second");
  ASSERT_NE(d.current_toast(), nullptr);
  EXPECT_EQ(d.current_toast()->text, "second");
  EXPECT_EQ(d.toasts().size(), 2u);
}

// Asks to quit on its third frame.
class ExitButton : public Component {
 public:
  static constexpr const char* kTypeName = "ExitButton";
  int frames = 0;
  void on_frame() override {
    if (++frames == 3) device(runtime()).quit();
  }
};

TEST(Quit, EndsTheLoopAfterTheCurrentFrame) {
  Runtime rt;
  ExitButton& e = rt.create_object("menu").add<ExitButton>();
  rt.run_frames(10);
  // Ten frames were asked for; the third asks to quit, is still counted, and no fourth begins.
  EXPECT_EQ(e.frames, 3);
  EXPECT_EQ(rt.time().frame(), 3);
}

TEST(Screen, SizeIsSetByTheWindowAndMustBePositive) {
  Runtime rt;
  Device& d = device(rt);
  EXPECT_EQ(d.screen_size(), glm::ivec2(800, 480));
  d.set_screen_size(1280, 720);
  EXPECT_EQ(d.screen_size(), glm::ivec2(1280, 720));
  EXPECT_THROW(d.set_screen_size(0, 720), Fault);
  EXPECT_THROW(d.set_screen_size(1280, -1), Fault);
  // Both refused sizes must leave the last accepted one in place.
  EXPECT_EQ(d.screen_size(), glm::ivec2(1280, 720));
}

}  // namespace
}  // namespace curb
