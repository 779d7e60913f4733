/*
 * Converts level records between scene JSON and LevelInfo, and translates their object references
 * when a record is remapped. Reading checks the names first, then hands each field that is present
 * to the codec of its own type. A new field has to be added to the name list, read and write, and
 * to remap if it holds references.
 */
#include "game/mission/LevelInfo.h"

#include <algorithm>
#include <iterator>

namespace curb {

namespace {

using game::LevelInfo;

template <class M>
void read_member(M& member, const nlohmann::json& j, const char* name, const RefResolver& r) {
  try {
    FieldCodec<M>::read(member, j.at(name), r);
  } catch (const SchemaError& e) {
    // Puts the field name in front of the inner path, so an error at "/2" inside checkPoints is
    // reported at "/checkPoints/2".
    throw SchemaError(std::string("/") + name + e.where(), e.expected());
  }
}

}  // namespace

void FieldCodec<LevelInfo>::read(LevelInfo& v, const nlohmann::json& j, const RefResolver& r) {
  if (!j.is_object()) throw SchemaError("", "expected a level record object");
  static const char* const kNames[] = {"levelno",  "startPoint", "checkPoints",
                                       "EndPoint", "levelTime",  "levelscore"};
  for (const auto& [key, value] : j.items()) {
    if (std::find(std::begin(kNames), std::end(kNames), key) == std::end(kNames)) {
      throw SchemaError("/" + key, "not a field of a level record");
    }
  }
  // Fields are read into a fresh record and moved over at the end: absent ones get their defaults,
  // and a failed read leaves v unchanged.
  LevelInfo out;
  if (j.contains("levelno")) read_member(out.levelno, j, "levelno", r);
  if (j.contains("startPoint")) read_member(out.startPoint, j, "startPoint", r);
  if (j.contains("checkPoints")) read_member(out.checkPoints, j, "checkPoints", r);
  if (j.contains("EndPoint")) read_member(out.EndPoint, j, "EndPoint", r);
  if (j.contains("levelTime")) read_member(out.levelTime, j, "levelTime", r);
  if (j.contains("levelscore")) read_member(out.levelscore, j, "levelscore", r);
  v = std::move(out);
}

nlohmann::json FieldCodec<LevelInfo>::write(const LevelInfo& v) {
  return {{"levelno", FieldCodec<std::string>::write(v.levelno)},
          {"startPoint", FieldCodec<Ref<SceneObject>>::write(v.startPoint)},
          {"checkPoints", FieldCodec<std::vector<Ref<SceneObject>>>::write(v.checkPoints)},
          {"EndPoint", FieldCodec<Ref<SceneObject>>::write(v.EndPoint)},
          {"levelTime", v.levelTime},
          {"levelscore", v.levelscore}};
}

LevelInfo FieldCodec<LevelInfo>::remap(const LevelInfo& v, const RefRemap& m) {
  // The copy carries the plain values; the three reference members are then replaced by their
  // mapped counterparts.
  LevelInfo out = v;
  out.startPoint = m.map(v.startPoint);
  out.checkPoints = FieldCodec<std::vector<Ref<SceneObject>>>::remap(v.checkPoints, m);
  out.EndPoint = m.map(v.EndPoint);
  return out;
}

}  // namespace curb
