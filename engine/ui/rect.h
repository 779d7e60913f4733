#pragma once

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include "engine/scene/field_codec.h"

namespace curb {

// An axis-aligned box from its top-left corner, y growing downwards: in canvas
// units for retained widgets, in screen pixels for immediate-mode buttons.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  // Left and top edges inside, right and bottom outside, so a point on the seam
  // of two neighbours hits one of them.
  bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  glm::vec2 centre() const { return {x + w / 2, y + h / 2}; }
  bool operator==(const Rect&) const = default;
};

// In scene files a rect is [x, y, width, height].
template <>
struct FieldCodec<Rect> {
  static const char* kind() { return "rect"; }
  static void read(Rect& v, const nlohmann::json& j, const RefResolver& r) {
    glm::vec4 raw;
    try {
      FieldCodec<glm::vec4>::read(raw, j, r);
    } catch (const SchemaError& e) {
      throw SchemaError(e.where(),
                        e.where().empty() ? "expected [x, y, width, height]" : e.expected());
    }
    if (raw.z < 0 || raw.w < 0) throw SchemaError("", "expected a width and height of 0 or more");
    v = Rect{raw.x, raw.y, raw.z, raw.w};
  }
  static nlohmann::json write(const Rect& v) { return nlohmann::json::array({v.x, v.y, v.w, v.h}); }
  static Rect remap(const Rect& v, const RefRemap&) { return v; }
};

}  // namespace curb
