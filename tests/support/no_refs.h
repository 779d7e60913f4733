#pragma once

#include <string>

#include "engine/scene/field_codec.h"

namespace curb::testing {

// Reads field values that hold no references: any "#id" it is asked for is an error.
struct NoRefs : RefResolver {
  SceneObject* object(const std::string& ref) const override {
    throw SchemaError("", "no object " + ref);
  }
  Component* component(const std::string& ref) const override {
    throw SchemaError("", "no component " + ref);
  }
};

}  // namespace curb::testing
