/*
 * Reports a made-up contact between two objects through report_contact, without running a physics
 * step. The words give the kind and both objects, and the raw rest of the line may hold JSON with
 * a velocity and contact points. That JSON is checked strictly, key by key, before anything is
 * reported, and an error names the place in it that is wrong.
 */
#include <string>
#include <utility>

#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "app/console/targets.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/scene/field_codec.h"

namespace curb::console {
namespace {

// The words a script writes for each kind; kind_of searches this table, so a new kind needs a row
// here.
constexpr std::pair<const char*, ContactKind> kKinds[] = {
    {"trigger-enter", ContactKind::TriggerEnter},
    {"trigger-stay", ContactKind::TriggerStay},
    {"trigger-exit", ContactKind::TriggerExit},
    {"collision-enter", ContactKind::CollisionEnter},
    {"collision-stay", ContactKind::CollisionStay},
    {"collision-exit", ContactKind::CollisionExit},
};

ContactKind kind_of(const std::string& word, Args& args) {
  for (const auto& [name, kind] : kKinds) {
    if (word == name) return kind;
  }
  // fail does not return, so no value is needed after it. The Args are passed in only for this
  // error, which quotes the usage.
  args.fail("unknown contact kind " + quote(word));
}

// As the physics step reports them: triggers and exits carry no velocity and no points.
bool carries_data(ContactKind kind) {
  return kind == ContactKind::CollisionEnter || kind == ContactKind::CollisionStay;
}

// `where` is the path of the value inside the JSON. The index is added to it, so a bad last number
// in the second point's normal is reported at "contacts/1/normal/2".
glm::vec3 vec3_of(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) throw ConsoleError(where + ": expected [x, y, z]");
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    try {
      v[i] = read_number<float>(j[i]);
    } catch (const SchemaError& e) {
      throw ConsoleError(where + "/" + std::to_string(i) + ": " + e.what());
    }
  }
  return v;
}

struct ContactData {
  // The defaults stand for what the JSON leaves out: no velocity and no points.
  glm::vec3 relative_velocity{0};
  std::vector<ContactPoint> points;
};

ContactData contact_data(const nlohmann::json& j) {
  if (!j.is_object()) throw ConsoleError("contact: the JSON must be an object");
  ContactData data;
  for (const auto& [key, value] : j.items()) {
    if (key == "relative_velocity") {
      data.relative_velocity = vec3_of(value, "relative_velocity");
    } else if (key == "contacts") {
      if (!value.is_array()) throw ConsoleError("contacts: expected a list");
      for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string where = "contacts/" + std::to_string(i);
        const auto& point = value[i];
        // Exactly two keys, with both names present, leaves no room for an unknown third one.
        if (!point.is_object() || point.size() != 2 || !point.contains("point") ||
            !point.contains("normal")) {
          throw ConsoleError(where + ": expected {\"point\": [x, y, z], \"normal\": [x, y, z]}");
        }
        data.points.push_back({vec3_of(point["point"], where + "/point"),
                               vec3_of(point["normal"], where + "/normal")});
      }
    } else {
      // An unknown key is an error because a misspelt one would otherwise be dropped and the
      // contact reported without its data.
      throw ConsoleError("contact: unknown key " + quote(key) +
                         "; a contact has relative_velocity and contacts");
    }
  }
  return data;
}

Answer contact(Session& s, Args& args) {
  const ContactKind kind = kind_of(args.word("kind"), args);
  SceneObject& self = resolve_object(s.runtime, args.word("self target"));
  SceneObject& other = resolve_object(s.runtime, args.word("other target"));
  // Must come after the three words, as it takes all that is left of the line.
  const std::string_view json = args.rest();
  const ContactData data =
      json.empty() ? ContactData{} : contact_data(parse_json(json, "the contact"));
  // The test is on the text, not on the parsed data, so even an empty {} is refused for a trigger
  // or an exit. Malformed JSON has already failed above with its own error.
  if (!carries_data(kind) && !json.empty()) {
    throw ConsoleError("contact: a trigger or an exit carries no relative_velocity or contacts");
  }
  report_contact(s.runtime, kind, self, other, data.relative_velocity, data.points);
  return {};
}

}  // namespace

void add_physics_commands(CommandTable& table) {
  table["contact"] = {"contact <kind> <self target> <other target> [<json>]", contact};
}

}  // namespace curb::console
