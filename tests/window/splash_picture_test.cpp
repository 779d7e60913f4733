#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/image_file.h"
#include "engine/render/window.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/picture.h"
#include "engine/ui/ui.h"
#include "engine/ui/widget_rect.h"
#include "shipped_game.h"

namespace curb {
namespace {

int channel_gap(glm::u8vec4 a, glm::u8vec4 b) {
  int gap = 0;
  for (int i = 0; i < 3; ++i) gap = std::max(gap, std::abs(int(a[i]) - int(b[i])));
  return gap;
}

// Whether the picture is one colour, give or take a step, around (x, y): there
// the window's scaled copy must show that colour too.
bool flat_around(const Pixels& image, int x, int y) {
  const glm::u8vec4 centre = image.at(x, y);
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      if (channel_gap(image.at(x + dx, y + dy), centre) > 2) return false;
    }
  }
  return true;
}

// What a person sees first: the splash shows the skyline picture itself,
// scaled over the window, not a box or a name. Every flat spot of the picture
// outside the title reads in the window as the picture's colour there, and
// those spots range from the night sky to the moon.
TEST(SplashPicture, TheSplashDrawsTheSkylinePictureOverTheWindow) {
  testing::ShippedGame game;
  Runtime& rt = *game.runtime;
  if (!game.open_window({1280, 720})) GTEST_SKIP() << "no window on this machine's video driver";
  Window& window = *game.window;
  ASSERT_TRUE(rt.service<SceneLoader>().load("Splash"));
  testing::frames(window, 3);
  window.update();
  window.draw();
  const Pixels shot = window.read_pixels();
  window.present();

  const SceneObject* logo = nullptr;
  const SceneObject* title = nullptr;
  rt.for_each_object([&](SceneObject& o) {
    if (const auto* p = o.get<Picture>(); p && p->image == "curbstone-skyline") logo = &o;
    if (o.name() == "Title") title = &o;
  });
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(title, nullptr);
  const Canvas canvas = ui(rt).canvas();
  const Rect at = widget_rect(*logo, canvas);
  const Rect words = widget_rect(*title, canvas);
  const ImageFile file = read_image(app::content_dir({}) / "images" / "curbstone-skyline.png");
  ASSERT_EQ(file.problem, "");
  const Pixels& picture = file.pixels;

  int compared = 0;
  int darkest = 255 * 3;
  int brightest = 0;
  for (int y = 4; y < picture.height - 4; y += 8) {
    for (int x = 4; x < picture.width - 4; x += 8) {
      if (!flat_around(picture, x, y)) continue;
      const float sx = at.x + (static_cast<float>(x) + 0.5f) * at.w / picture.width;
      const float sy = at.y + (static_cast<float>(y) + 0.5f) * at.h / picture.height;
      if (words.contains({sx, sy})) continue;
      const glm::u8vec4 expected = picture.at(x, y);
      const glm::u8vec4 seen = shot.at(static_cast<int>(sx), static_cast<int>(sy));
      ASSERT_LE(channel_gap(seen, expected), 6)
          << "picture " << x << "," << y << " is window " << sx << "," << sy;
      ++compared;
      const int sum = int(expected.r) + expected.g + expected.b;
      darkest = std::min(darkest, sum);
      brightest = std::max(brightest, sum);
    }
  }
  EXPECT_GT(compared, 200) << "the picture has few flat spots: the test sees little of it";
  EXPECT_GT(brightest - darkest, 400) << "from the dark sky to the moon";
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

}  // namespace
}  // namespace curb
