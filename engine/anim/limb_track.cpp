/*
 * Reads and writes the keys of a limb and works out its turn at a given time. Reading rejects an
 * empty key list and sorts the rest by time, the order turn_at() relies on to find the two keys
 * around a moment.
 */
#include "engine/anim/limb_track.h"

#include <algorithm>

#include "engine/scene/field_codec.h"

namespace curb {
namespace {

using nlohmann::json;

constexpr const char* kKeyForm = "expected a key [time, [x, y, z]]";

LimbKey read_key(const json& j, float duration) {
  if (!j.is_array() || j.size() != 2) throw SchemaError("", kKeyForm);
  if (!j[0].is_number()) throw SchemaError("/0", "expected a number of seconds");
  const float time = j[0].get<float>();
  if (time < 0 || time > duration) {
    throw SchemaError("/0", "expected a time from 0 to the clip's duration");
  }
  const json& r = j[1];
  if (!r.is_array() || r.size() != 3 ||
      !std::all_of(r.begin(), r.end(), [](const json& n) { return n.is_number(); })) {
    throw SchemaError("/1", "expected a rotation [x, y, z] in degrees");
  }
  return LimbKey(time, {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()});
}

}  // namespace

glm::quat LimbTrack::turn_at(float time) const {
  if (keys.empty()) return {1, 0, 0, 0};
  // The first key strictly later than `time`. The key before it is then at or before `time`, so
  // the division below never meets a zero gap, even when two keys share a time.
  auto after =
      std::find_if(keys.begin(), keys.end(), [&](const LimbKey& k) { return k.time > time; });
  if (after == keys.begin()) return keys.front().turn;
  if (after == keys.end()) return keys.back().turn;
  const LimbKey& a = *(after - 1);
  const LimbKey& b = *after;
  // With keys at 0 and 0.75, time 0.1875 gives t = 0.25, eased to about 0.156.
  const float t = (time - a.time) / (b.time - a.time);
  // Eased in and out, so a swing slows at its ends as a leg does.
  const float eased = t * t * (3 - 2 * t);
  return glm::slerp(a.turn, b.turn, eased);
}

LimbTrack read_limb_track(const json& j, float duration) {
  if (!j.is_object())
    throw SchemaError("", "expected a limb {\"limb\": \"Name\", \"keys\": [...]}");
  for (const auto& [key, value] : j.items()) {
    if (key != "limb" && key != "keys")
      throw SchemaError("/" + key, "unknown key; expected limb or keys");
  }
  LimbTrack track;
  if (!j.contains("limb") || !j["limb"].is_string() || j["limb"].get<std::string>().empty()) {
    throw SchemaError("/limb", "expected the path of a child, \"Hips/Left Leg\"");
  }
  track.limb = j["limb"].get<std::string>();
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    throw SchemaError("/keys", "expected an array of keys [time, [x, y, z]]");
  }
  const json& keys = j["keys"];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    try {
      track.keys.push_back(read_key(keys[i], duration));
    } catch (const SchemaError& err) {
      // Puts the key's place in front of the inner one: a bad time in the third key, "/0", becomes
      // "/keys/2/0".
      throw SchemaError("/keys/" + std::to_string(i) + err.where(), err.expected());
    }
  }
  // Stable, so of two keys at the same time the one written later takes over from that moment.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const LimbKey& a, const LimbKey& b) { return a.time < b.time; });
  return track;
}

json write_limb_track(const LimbTrack& track) {
  json keys = json::array();
  for (const LimbKey& k : track.keys) {
    // Writes the Euler degrees as they were read, not angles worked back from the quaternion.
    keys.push_back({k.time, {k.rotation.x, k.rotation.y, k.rotation.z}});
  }
  return {{"limb", track.limb}, {"keys", std::move(keys)}};
}

}  // namespace curb
