#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/physics/mesh.h"
#include "engine/physics/mesh_builders.h"
#include "engine/ui/camera.h"
#include "render_fixture.h"

namespace curb {
namespace {

using testing::kHeight;
using testing::kWidth;
using testing::WindowTest;

int brightness(glm::u8vec4 c) {
  return int(c.r) + c.g + c.b;
}

bool red(glm::u8vec4 c) {
  return c.r > c.g + 60 && c.r > c.b + 60;
}

// Looking straight down from ten metres on a red thing at the origin, as the
// ground under it is seen with it and without it: how many pixels of ground
// it darkens, and how far from the middle the farthest of them lies.
class ShadowWindow : public WindowTest {
 protected:
  void look_down() {
    Camera& cam = rt.create_object("Above").add<Camera>();
    cam.object().set_position({0, 10, 0});
    cam.object().look_at({0, 0, 0}, {0, 0, 1});
  }

  Mesh& thing(glm::vec3 size) {
    SceneObject& o = rt.create_object("Thing");
    o.set_position({0, size.y / 2, 0});
    Mesh& mesh = o.add<Mesh>();
    mesh.set_data(box_mesh(size));
    mesh.color = {0.8f, 0.1f, 0.1f, 1};
    return mesh;
  }

  struct Darkened {
    int pixels = 0;
    float farthest = 0;
  };

  Darkened darkened(Mesh& mesh) {
    const Pixels with = frame();
    mesh.object().set_active(false);
    const Pixels without = frame();
    Darkened d;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (red(with.at(x, y)) || brightness(without.at(x, y)) - brightness(with.at(x, y)) < 30) {
          continue;
        }
        ++d.pixels;
        d.farthest = std::max(d.farthest, std::hypot(x - kWidth / 2.0f, y - kHeight / 2.0f));
      }
    }
    return d;
  }
};

// About 62 pixels a metre on the ground from there: a box the size of a man
// darkens the ground beside it within two metres; a mark lying on the ground
// darkens none.
TEST_F(ShadowWindow, WhatStandsOnTheGroundShadowsItAndAMarkLyingOnItDoesNot) {
  look_down();
  const float per_metre = 360 / (10 * std::tan(glm::radians(30.0f)));
  const Darkened man = darkened(thing({0.6f, 1.8f, 0.4f}));
  EXPECT_GT(man.pixels, 1000) << "a shadow beside him";
  EXPECT_LT(man.farthest, 2 * per_metre) << "and only near him";

  const Darkened mark = darkened(thing({0.15f, 0.02f, 3}));
  EXPECT_EQ(mark.pixels, 0);
}

}  // namespace
}  // namespace curb
