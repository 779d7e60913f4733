#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::WindowTest;

// A still screen: a dark backing, a label, and a box in the scene.
class Redraw : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!window) return;
    testing::ui_object(rt, "Backing", {0, 0, 800, 120}).add<Image>().color = {0, 0, 0.5f, 1};
    label = &testing::ui_object(rt, "Clock", {100, 20, 600, 80}).add<Label>();
    label->text = "0:30";
    crate = &rt.create_object("Crate");
    crate->set_position({0, 1, 4});
    mesh = &crate->add<Mesh>();
    mesh->shape = MeshShape::Box;
  }

  // One frame as the window's loop runs it: whether it was drawn.
  bool step() {
    window->update();
    const bool drawn = window->draw();
    window->present();
    return drawn;
  }

 public:
  Label* label = nullptr;
  SceneObject* crate = nullptr;
  Mesh* mesh = nullptr;
};

struct Change {
  const char* what;
  std::function<void(Redraw&)> make;
};

void PrintTo(const Change& row, std::ostream* os) {
  *os << row.what;
}

class RedrawOnChange : public Redraw, public ::testing::WithParamInterface<Change> {};

// Drawn once, the screen is not drawn again while nothing changes; any change
// to what it shows has the next frame drawn, and the one after is still again.
TEST_P(RedrawOnChange, AStillScreenIsDrawnAgainOnlyOnTheFrameAfterAChange) {
  if (!window) GTEST_SKIP();
  EXPECT_TRUE(step()) << "the first frame";
  EXPECT_FALSE(step());
  EXPECT_FALSE(step());
  GetParam().make(*this);
  EXPECT_TRUE(step()) << GetParam().what;
  EXPECT_FALSE(step()) << "still again after " << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RedrawOnChange,
    ::testing::Values(Change{"a_label_ticks", [](Redraw& t) { t.label->text = "0:29"; }},
                      Change{"an_object_moves",
                             [](Redraw& t) {
                               t.crate->translate({0.01f, 0, 0});
                             }},
                      Change{"a_mesh_changes_colour",
                             [](Redraw& t) {
                               t.mesh->color = {1, 0, 0, 1};
                             }},
                      Change{"a_mesh_is_hidden", [](Redraw& t) { t.crate->set_active(false); }},
                      Change{"a_widget_is_hidden",
                             [](Redraw& t) { t.label->object().set_active(false); }},
                      Change{"the_window_is_uncovered",
                             [](Redraw&) {
                               SDL_Event e{};
                               e.type = SDL_WINDOWEVENT;
                               e.window.event = SDL_WINDOWEVENT_EXPOSED;
                               ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
                             }}),
    [](const auto& info) { return std::string(info.param.what); });

// A frame left undrawn still reads as what the screen shows.
TEST_F(Redraw, AFrameNotDrawnReadsAsTheScreenShowsIt) {
  if (!window) GTEST_SKIP();
  window->update();
  ASSERT_TRUE(window->draw());
  const Pixels shown = window->read_pixels();
  window->present();
  window->update();
  ASSERT_FALSE(window->draw());
  EXPECT_EQ(window->read_pixels().rgba, shown.rgba);
}

class RedrawCounted : public Redraw {
 protected:
  RedrawCounted() { window_options.frames = 3; }
};

// A run that counts its frames (a picture of frame N, a timing of each) draws
// every one of them.
TEST_F(RedrawCounted, ARunOfCountedFramesDrawsEveryFrame) {
  if (!window) GTEST_SKIP();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(step()) << "frame " << i;
}

}  // namespace
}  // namespace curb
