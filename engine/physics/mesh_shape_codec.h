/*
 * Translates mesh shapes to and from their names in a scene file. Reading and writing search the
 * same table, so a name that was read is written back unchanged. Anything but a string from the
 * table ends in a SchemaError and leaves the target value as it was.
 */
#pragma once

#include <string>

#include "engine/physics/mesh.h"
#include "engine/scene/field_codec.h"

namespace curb {

// A built mesh named in a scene file: "box", "cylinder", "sphere", "plane",
// "car_body", "marker", "chequer" or "none".
template <>
struct FieldCodec<MeshShape> {
  struct Name {
    const char* text;
    MeshShape shape;
  };
  // A new shape needs a row here, a case in build_shape() and its name in the error text below.
  // Without the row it is written as null, which read() refuses.
  static constexpr Name kNames[] = {
      {"none", MeshShape::None},         {"box", MeshShape::Box},
      {"cylinder", MeshShape::Cylinder}, {"sphere", MeshShape::Sphere},
      {"plane", MeshShape::Plane},       {"car_body", MeshShape::CarBody},
      {"marker", MeshShape::Marker},     {"chequer", MeshShape::Chequer}};

  static const char* kind() { return "mesh shape"; }
  static void read(MeshShape& v, const nlohmann::json& j, const RefResolver&) {
    if (j.is_string()) {
      for (const Name& n : kNames) {
        if (j.get<std::string>() == n.text) {
          v = n.shape;
          return;
        }
      }
    }
    throw SchemaError("",
                      "expected \"box\", \"cylinder\", \"sphere\", \"plane\", \"car_body\", "
                      "\"marker\", \"chequer\" or \"none\"");
  }
  static nlohmann::json write(MeshShape v) {
    for (const Name& n : kNames) {
      if (n.shape == v) return n.text;
    }
    return nullptr;
  }
  static MeshShape remap(MeshShape v, const RefRemap&) { return v; }
};

}  // namespace curb
