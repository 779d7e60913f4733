#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/image_file.h"
#include "engine/ui/image.h"
#include "engine/ui/picture.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::near_colour;

const std::string kPictures = std::string(CURB_FIXTURES) + "/pictures";

TEST(ReadImage, APngReadsAsItsPixelsAndAnUnreadableFileAsWhyNot) {
  const ImageFile four = read_image(kPictures + "/four-colours.png");
  ASSERT_EQ(four.problem, "");
  EXPECT_EQ(four.pixels.width, 2);
  EXPECT_EQ(four.pixels.height, 2);
  const std::vector<std::uint8_t> rows_from_the_top = {255, 0, 0,   255, 0,   255, 0,   255,
                                                       0,   0, 255, 255, 255, 255, 255, 128};
  EXPECT_EQ(four.pixels.rgba, rows_from_the_top);

  struct Row {
    const char* file;
    const char* problem_starts;
  };
  const Row rows[] = {
      {"cut-short.png", "not a picture it can read"},
      {"not-a-picture.png", "not a picture it can read"},
      {"no-such-file.png", "no such file"},
  };
  for (const Row& row : rows) {
    const ImageFile bad = read_image(kPictures + "/" + row.file);
    EXPECT_EQ(bad.problem.rfind(row.problem_starts, 0), 0u) << row.file << ": " << bad.problem;
    EXPECT_EQ(bad.pixels.width, 0) << row.file;
    EXPECT_TRUE(bad.pixels.rgba.empty()) << row.file;
  }
}

// The window over the fixture pictures.
class PictureWindow : public testing::WindowTest {
 protected:
  PictureWindow() { window_options.pictures = kPictures; }

  // The canvas's 800 × 480 on 1280 × 720 is scaled by 1.5 with 40 pixels to
  // spare either side.
  static glm::ivec2 on_screen(glm::vec2 canvas) {
    return glm::ivec2(glm::vec2(40, 0) + canvas * 1.5f);
  }
};

// A 2 × 2 picture stretched over a 400 × 400 rect: each quarter's middle is one
// pixel's colour, the half-transparent one blended over the black backing.
TEST_F(PictureWindow, APictureDrawsItsPixelsStretchedOverItsRect) {
  testing::ui_object(rt, "Backing", {0, 0, 800, 480}).add<Image>().color = {0, 0, 0, 1};
  testing::ui_object(rt, "Logo", {200, 40, 400, 400}).add<Picture>().image = "four-colours";
  const Pixels shot = frame();
  struct Quarter {
    glm::vec2 at;
    glm::u8vec4 colour;
  };
  const Quarter quarters[] = {
      {{300, 140}, {255, 0, 0, 255}},
      {{500, 140}, {0, 255, 0, 255}},
      {{300, 340}, {0, 0, 255, 255}},
      {{500, 340}, {128, 128, 128, 255}},
  };
  for (const Quarter& q : quarters) {
    const glm::ivec2 p = on_screen(q.at);
    EXPECT_TRUE(near_colour(shot.at(p.x, p.y), q.colour, 4))
        << q.at.x << "," << q.at.y << ": " << ::testing::PrintToString(shot.at(p.x, p.y));
  }
  EXPECT_TRUE(rt.error_log().lines().empty()) << rt.error_log().lines().front();
}

// An image tints its picture by its colour and shows the filled share of it.
TEST_F(PictureWindow, AnImageTintsItsPictureAndFillsItsShareFromTheLeft) {
  Image& image = testing::ui_object(rt, "Gauge", {200, 40, 400, 400}).add<Image>();
  image.image = "four-colours";
  image.color = {1, 0, 0, 1};
  image.set_fill_amount(0.5f);
  const Pixels shot = frame();
  const glm::ivec2 red = on_screen({300, 140});
  const glm::ivec2 green_tinted_out = on_screen({300, 340});
  const glm::ivec2 unfilled = on_screen({500, 140});
  EXPECT_TRUE(near_colour(shot.at(red.x, red.y), {255, 0, 0, 255}, 4));
  EXPECT_TRUE(near_colour(shot.at(green_tinted_out.x, green_tinted_out.y), {0, 0, 0, 255}, 4))
      << "the blue pixel under a red tint";
  // Its green pixel under the red tint would be black: the scene shows instead.
  EXPECT_FALSE(near_colour(shot.at(unfilled.x, unfilled.y), {0, 0, 0, 255}, 20))
      << "the right half is not drawn";
}

// A picture that cannot be read is a plain fill, the same colour all over (its
// name is not written on it), and one error line naming its file however many
// frames draw it.
TEST_F(PictureWindow, AnUnreadablePictureIsAPlainFillAndOneErrorLineNamingItsFile) {
  testing::ui_object(rt, "Backing", {0, 0, 800, 480}).add<Image>().color = {0, 0, 0, 1};
  for (const char* name : {"cut-short", "not-a-picture", "no-such-picture"}) {
    SceneObject& o = testing::ui_object(rt, name, {200, 40, 400, 400});
    o.add<Picture>().image = name;
    Pixels shot;
    for (int i = 0; i < 3; ++i) shot = frame();
    const glm::ivec2 from = on_screen({210, 50});
    const glm::ivec2 to = on_screen({590, 430});
    const glm::u8vec4 fill = shot.at(from.x, from.y);
    EXPECT_NE(fill, glm::u8vec4(0, 0, 0, 255)) << name << ": a fill is drawn";
    for (int y = from.y; y < to.y; y += 3) {
      for (int x = from.x; x < to.x; x += 3) {
        ASSERT_EQ(shot.at(x, y), fill) << name << " at " << x << "," << y;
      }
    }
    const std::vector<std::string> lines = rt.error_log().lines();
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_NE(lines[0].find(kPictures + "/" + name + ".png"), std::string::npos) << lines[0];
    rt.error_log().clear();
    o.set_active(false);
  }
}

}  // namespace
}  // namespace curb
