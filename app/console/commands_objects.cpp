/*
 * Shows, hides, creates, tags, places and destroys scene objects. Each command resolves its target
 * and reads its words to the end before it changes anything, so a line with a mistake leaves the
 * scene as it was.
 */
#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "app/console/object_answer.h"
#include "app/console/targets.h"

namespace curb::console {
namespace {

Answer show(Session& s, Args& args) {
  SceneObject& o = resolve_object(s.runtime, args.word("target"));
  args.end();
  o.set_active(true);
  return {};
}

Answer hide(Session& s, Args& args) {
  SceneObject& o = resolve_object(s.runtime, args.word("target"));
  args.end();
  o.set_active(false);
  return {};
}

Answer make_object(Session& s, Args& args) {
  const std::string name = args.word("name");
  SceneObject* parent = nullptr;
  // The parent is optional; without one, create_object gets a null parent.
  if (auto target = args.next()) parent = &resolve_object(s.runtime, *target);
  args.end();
  // A name the console could not reach again by its path is refused.
  if (name.empty() || name.find('/') != std::string::npos) {
    args.fail("an object name must be non-empty and without '/'");
  }
  // Answers the new object's path, so that a script can use it as the target of its next commands.
  return {{"path", s.runtime.create_object(name, parent).path()}};
}

Answer tag(Session& s, Args& args) {
  SceneObject& o = resolve_object(s.runtime, args.word("target"));
  const std::string tag = args.word("tag");
  args.end();
  if (tag.empty()) args.fail("the tag must not be empty");
  o.set_tag(tag);
  return {};
}

// Reads three words in order; each word() moves the reading position, so the calls must not be
// swapped. The names serve the errors: "place A 1 2" fails for a missing Z.
glm::vec3 read_vec3(Args& args, const char* x, const char* y, const char* z) {
  const float vx = parse_float(args.word(x), x);
  const float vy = parse_float(args.word(y), y);
  const float vz = parse_float(args.word(z), z);
  return {vx, vy, vz};
}

Answer place(Session& s, Args& args) {
  SceneObject& o = resolve_object(s.runtime, args.word("target"));
  const glm::vec3 position = read_vec3(args, "X", "Y", "Z");
  // Any word after Z means that a whole rotation follows, so "place A 1 2 3 90" fails for a
  // missing RY and does not move the object.
  const bool rotated = !args.at_end();
  const glm::vec3 euler = rotated ? read_vec3(args, "RX", "RY", "RZ") : glm::vec3(0);
  args.end();
  o.set_position(position);
  // Without a written rotation the object keeps the one it has; the zero vector above is not
  // applied.
  if (rotated) o.set_euler_angles(euler);
  return {};
}

Answer destroy(Session& s, Args& args) {
  const Target target = resolve(s.runtime, args.word("target"));
  args.end();
  // A target that names a component destroys just that component, and the object stays.
  if (target.component) {
    s.runtime.destroy(*target.component);
  } else {
    s.runtime.destroy(*target.object);
  }
  return {};
}

}  // namespace

void add_object_commands(CommandTable& table) {
  table["show"] = {"show <target>", show};
  table["hide"] = {"hide <target>", hide};
  table["new"] = {"new <name> [<parent target>]", make_object};
  table["tag"] = {"tag <target> <Tag>", tag};
  table["place"] = {"place <target> X Y Z [RX RY RZ]", place};
  table["destroy"] = {"destroy <target>", destroy};
}

}  // namespace curb::console
