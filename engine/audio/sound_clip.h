#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/field_codec.h"

namespace curb {

// A sound clip field: the name of a file of content/sounds without ".wav"
// ("click" plays content/sounds/click.wav). Empty when the scene gives none.
struct SoundClip {
  std::string name;
  bool operator==(const SoundClip&) const = default;
};

template <>
struct FieldCodec<SoundClip> {
  static const char* kind() { return "sound"; }
  static void read(SoundClip& v, const nlohmann::json& j, const RefResolver&) {
    if (j.is_null()) {
      v = {};
      return;
    }
    if (!j.is_string()) throw SchemaError("", "expected a sound clip name or null");
    v = SoundClip{j.get<std::string>()};
  }
  static nlohmann::json write(const SoundClip& v) {
    if (v.name.empty()) return nullptr;
    return v.name;
  }
  static SoundClip remap(const SoundClip& v, const RefRemap&) { return v; }
};

}  // namespace curb
