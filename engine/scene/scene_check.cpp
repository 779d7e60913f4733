#include <map>
#include <unordered_map>
#include <vector>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_builder.h"

namespace curb {
namespace {

// Finds what building a description would report without building it, in a
// scratch runtime that never wakes. A field's problems depend only on its value
// and on the components of the objects its references name, never on the
// component it is read into: so every field is read into one stand-in component
// of its type, and a reference is answered by a stand-in object with the
// components the named object is described with, one stand-in for all objects
// described with the same types in the same order. The problems come in the
// build's order: unknown types first, then the fields, object by object.
class Checker {
 public:
  Checker(const SchemaRegistry& registry, const SceneDescription& description,
          std::vector<SceneIssue>& issues)
      : registry_(registry),
        description_(description),
        reader_(registry, description, issues, [this](std::size_t i) { return named(i); }) {}

  void check() {
    for (const ObjectDesc& o : description_.objects) {
      for (const ComponentDesc& c : o.components) {
        if (!registry_.find(c.type)) reader_.unknown_type(c);
      }
    }
    for (const ObjectDesc& o : description_.objects) {
      for (const ComponentDesc& c : o.components) {
        if (const Schema* schema = registry_.find(c.type))
          reader_.read(*schema, stand_in(*schema), c);
      }
    }
  }

 private:
  // The stand-in for the object at `index` of the description.
  SceneObject* named(std::size_t index) {
    std::vector<const Schema*> types;
    for (const ComponentDesc& c : description_.objects[index].components) {
      if (const Schema* schema = registry_.find(c.type)) types.push_back(schema);
    }
    SceneObject*& made = objects_[types];
    if (made) return made;
    made = &scratch_.create_dormant("stand-in", nullptr);
    for (const Schema* schema : types) schema->create(*made);
    return made;
  }

  Component& stand_in(const Schema& schema) {
    Component*& made = components_[&schema];
    if (!made) made = &schema.create(holder());
    return *made;
  }

  SceneObject& holder() {
    if (!holder_) holder_ = &scratch_.create_dormant("stand-ins", nullptr);
    return *holder_;
  }

  const SchemaRegistry& registry_;
  const SceneDescription& description_;
  Runtime scratch_;
  std::map<std::vector<const Schema*>, SceneObject*> objects_;
  std::unordered_map<const Schema*, Component*> components_;
  SceneObject* holder_ = nullptr;
  FieldReader reader_;
};

}  // namespace

std::vector<SceneIssue> check_scene(const SchemaRegistry& registry,
                                    const SceneDescription& description) {
  std::vector<SceneIssue> issues;
  Checker(registry, description, issues).check();
  return issues;
}

}  // namespace curb
