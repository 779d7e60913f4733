/*
 * Reads animation clips from JSON, writes them back, and looks up a clip's limb track by name.
 * Reading is strict: unknown keys, missing required fields, wrong types and event times outside
 * the clip throw SchemaError. Each level puts its own position in front of an inner error's path,
 * so the final path leads from the clip down to the faulty value. The duration is read before
 * events and limbs, since both readers need it.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace curb {
namespace {

using nlohmann::json;

// A typo in a key would otherwise leave a clip silently without its event.
void check_keys(const json& j, std::initializer_list<std::string_view> known,
                const char* expected) {
  for (const auto& [key, value] : j.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      throw SchemaError("/" + key, std::string("unknown key; expected ") + expected);
    }
  }
}

// A missing optional text reads as empty, but a value of the wrong type throws even when the key
// is optional. An empty string counts as present and satisfies `required`.
std::string read_text(const json& j, const char* key, bool required) {
  if (!j.contains(key)) {
    if (required) throw SchemaError(std::string("/") + key, "missing; expected a text");
    return {};
  }
  if (!j[key].is_string()) throw SchemaError(std::string("/") + key, "expected a text");
  return j[key].get<std::string>();
}

AnimEvent read_event(const json& j, float duration) {
  if (!j.is_object()) throw SchemaError("", "expected an event {\"time\": 0.5, \"call\": \"Op\"}");
  check_keys(j, {"time", "call", "target", "arg"}, "time, call, target or arg");
  AnimEvent e;
  if (!j.contains("time") || !j["time"].is_number()) {
    throw SchemaError("/time", "expected a number of seconds");
  }
  e.time = j["time"].get<float>();
  // Both ends are allowed: in a clip of 2 seconds, events at 0 and at 2 pass, and one at 2.1 is
  // refused.
  if (e.time < 0 || e.time > duration) {
    throw SchemaError("/time", "expected a time from 0 to the clip's duration");
  }
  e.call = read_text(j, "call", true);
  e.target = read_text(j, "target", false);
  if (j.contains("arg")) {
    try {
      e.arg = read_op_arg(j["arg"]);
    } catch (const SchemaError& err) {
      throw SchemaError("/arg", err.expected());
    }
  }
  return e;
}

std::vector<LimbTrack> read_limbs(const json& j, float duration) {
  if (!j.is_array()) throw SchemaError("/limbs", "expected an array");
  std::vector<LimbTrack> limbs;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = "/limbs/" + std::to_string(i);
    try {
      limbs.push_back(read_limb_track(j[i], duration));
    } catch (const SchemaError& err) {
      // An error at "/limb" in the third entry becomes "/limbs/2/limb".
      throw SchemaError(at + err.where(), err.expected());
    }
    const std::string& name = limbs.back().limb;
    // The count includes the track just added, so 1 is normal and 2 means a repeat. The error
    // points at the later of the two.
    if (std::count_if(limbs.begin(), limbs.end(),
                      [&](const LimbTrack& t) { return t.limb == name; }) > 1) {
      throw SchemaError(at + "/limb", "expected each limb once in a clip");
    }
  }
  return limbs;
}

}  // namespace

// Returns null when the clip has no track for the limb. The pointer leads into `limbs`, so it is
// good only until that vector changes or the clip goes away.
const LimbTrack* AnimClip::track(std::string_view limb) const {
  auto it =
      std::find_if(limbs.begin(), limbs.end(), [&](const LimbTrack& t) { return t.limb == limb; });
  return it == limbs.end() ? nullptr : &*it;
}

void FieldCodec<AnimClip>::read(AnimClip& v, const json& j, const RefResolver&) {
  if (!j.is_object()) {
    throw SchemaError("", "expected a clip {\"parameter\": \"Name\", \"duration\": 1.0}");
  }
  check_keys(j, {"parameter", "duration", "loop", "events", "limbs"},
             "parameter, duration, loop, events or limbs");
  // Everything is read into a local clip and moved to `v` at the end, so a failed read leaves `v`
  // as it was.
  AnimClip clip;
  clip.parameter = read_text(j, "parameter", true);
  // The order of the tests matters: the value is converted only once it is known to exist and to
  // be a number.
  if (!j.contains("duration") || !j["duration"].is_number() || j["duration"].get<float>() <= 0) {
    throw SchemaError("/duration", "expected a number of seconds above 0");
  }
  clip.duration = j["duration"].get<float>();
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw SchemaError("/loop", "expected true or false");
    clip.loop = j["loop"].get<bool>();
  }
  if (j.contains("events")) {
    const json& events = j["events"];
    if (!events.is_array()) throw SchemaError("/events", "expected an array");
    for (std::size_t i = 0; i < events.size(); ++i) {
      try {
        clip.events.push_back(read_event(events[i], clip.duration));
      } catch (const SchemaError& err) {
        throw SchemaError("/events/" + std::to_string(i) + err.where(), err.expected());
      }
    }
  }
  // An empty events array is accepted on a looping clip. This matters because write() puts out the
  // array even when it is empty.
  if (clip.loop && !clip.events.empty()) {
    throw SchemaError("/events", "a looping clip has no events");
  }
  if (j.contains("limbs")) clip.limbs = read_limbs(j["limbs"], clip.duration);
  // Sorting waits until all events are read, so the index in an error matches the file. It is
  // stable, so events at the same time keep their file order: times 0.5, 0.2, 0.5 become 0.2, then
  // the two at 0.5 as they were written.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  v = std::move(clip);
}

// Leaves out an empty target, an unset arg, a false loop and an empty limb list, all of which
// read() accepts as missing.
json FieldCodec<AnimClip>::write(const AnimClip& v) {
  json events = json::array();
  for (const AnimEvent& e : v.events) {
    json je = {{"time", e.time}, {"call", e.call}};
    if (!e.target.empty()) je["target"] = e.target;
    if (!std::holds_alternative<std::monostate>(e.arg)) je["arg"] = write_op_arg(e.arg);
    events.push_back(std::move(je));
  }
  json clip = {{"parameter", v.parameter}, {"duration", v.duration}, {"events", std::move(events)}};
  if (v.loop) clip["loop"] = true;
  if (!v.limbs.empty()) {
    json limbs = json::array();
    for (const LimbTrack& t : v.limbs) limbs.push_back(write_limb_track(t));
    clip["limbs"] = std::move(limbs);
  }
  return clip;
}

}  // namespace curb
