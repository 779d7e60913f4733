/*
 * Copies a live object tree in two passes. The first makes dormant objects and components and
 * records which copy belongs to which original; the second copies the fields, using that record to
 * redirect references. Schemas are checked before either pass, and the copy is woken last, after
 * any placement.
 */
#include "engine/scene/instantiate.h"

#include <utility>
#include <vector>

#include "engine/scene/schema.h"

namespace curb {
namespace {

using Pairs = std::vector<std::pair<const Component*, Component*>>;

// Every component of the subtree must have a schema before anything is built,
// so a failed copy leaves no half-made objects behind.
void require_schemas(const SchemaRegistry& registry, const SceneObject& o) {
  // Called for the Fault it raises when a schema is missing; the result is not needed.
  for (const auto& c : o.components()) registry.of(*c);
  for (const SceneObject* child : o.children()) require_schemas(registry, *child);
}

SceneObject& copy_tree(Runtime& runtime, const SchemaRegistry& registry, const SceneObject& from,
                       SceneObject* parent, RefRemap& remap, Pairs& pairs) {
  // A snapshot: the copy may be going under the original itself.
  const std::vector<SceneObject*> children = from.children();
  SceneObject& to = runtime.create_dormant(from.name(), parent);
  to.set_tag(from.tag());
  to.set_local_position(from.local_position());
  to.set_local_rotation(from.local_rotation());
  to.set_local_scale(from.local_scale());
  to.set_active(from.active_self());
  remap.objects[&from] = &to;
  for (const auto& c : from.components()) {
    Component& made = registry.of(*c).create(to);
    made.set_enabled(c->enabled());
    remap.components[c.get()] = &made;
    // The remap answers lookups by original, while the pairs list the components for the field
    // pass.
    pairs.emplace_back(c.get(), &made);
  }
  for (const SceneObject* child : children) copy_tree(runtime, registry, *child, &to, remap, pairs);
  return to;
}

// The whole copy, fields included, still dormant.
SceneObject& copy_dormant(Runtime& runtime, const SceneObject& original, SceneObject* parent) {
  const SchemaRegistry& registry = schemas(runtime);
  require_schemas(registry, original);
  RefRemap remap;
  Pairs pairs;
  SceneObject& copy = copy_tree(runtime, registry, original, parent, remap, pairs);
  for (const auto& [from, to] : pairs) {
    // A field in the first child may refer to a component in the second, which enters the remap
    // only once copy_tree has gone through the whole tree.
    for (const FieldInfo& f : registry.of(*from).fields) f.copy(*from, *to, remap);
  }
  return copy;
}

}  // namespace

SceneObject& instantiate(Runtime& runtime, const SceneObject& original, SceneObject* parent) {
  SceneObject& copy = copy_dormant(runtime, original, parent);
  runtime.wake(copy);
  return copy;
}

SceneObject& instantiate(Runtime& runtime, const SceneObject& original, glm::vec3 position,
                         glm::quat rotation, SceneObject* parent) {
  SceneObject& copy = copy_dormant(runtime, original, parent);
  // Replaces the placement copied from the original, before waking, so the hooks already see the
  // requested one. The local scale stays as copied.
  copy.set_position(position);
  copy.set_rotation(rotation);
  runtime.wake(copy);
  return copy;
}

}  // namespace curb
