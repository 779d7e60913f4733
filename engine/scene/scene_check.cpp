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
// build's order: unknown types first, then the fields, object by object; then
// what the scene asks past the limits on loads.
class Checker {
 public:
  Checker(const SchemaRegistry& registry, const SceneDescription& description,
          std::vector<SceneIssue>& issues)
      : registry_(registry),
        description_(description),
        issues_(issues),
        reader_(registry, description, issues, [this](std::size_t i) { return named(i); }) {}

  void check() {
    for (const ObjectDesc& o : description_.objects) {
      for (const ComponentDesc& c : o.components) {
        if (!registry_.find(c.type)) reader_.unknown_type(c);
      }
    }
    start_tallies();
    for (std::size_t i = 0; i < description_.objects.size(); ++i) {
      for (const ComponentDesc& c : description_.objects[i].components) {
        if (const Schema* schema = registry_.find(c.type)) read(*schema, c, i);
      }
    }
    for (auto& tally : tallies_) {
      auto found = tally->finish(description_);
      issues_.insert(issues_.end(), found.begin(), found.end());
    }
  }

 private:
  void start_tallies() {
    for (const LoadLimit& limit : registry_.load_limits()) {
      tallies_.push_back(limit.tally());
      for (const std::string& type : limit.types) {
        if (const Schema* schema = registry_.find(type))
          weighed_[schema].push_back(tallies_.back().get());
      }
    }
  }

  // A component a limit weighs is read into a fresh one, so that its tally sees what the file
  // sets and nothing of the component read before it.
  void read(const Schema& schema, const ComponentDesc& c, std::size_t object) {
    const auto weighing = weighed_.find(&schema);
    if (weighing == weighed_.end()) return reader_.read(schema, stand_in(schema), c);
    Component& fresh = afresh(schema);
    reader_.read(schema, fresh, c);
    for (LoadTally* tally : weighing->second) tally->add(fresh, object);
  }

  // The stand-in of the type, set back to the type's defaults.
  Component& afresh(const Schema& schema) {
    auto& [pristine, work] = fresh_[&schema];
    if (!pristine) {
      pristine = &schema.create(holder());
      work = &schema.create(holder());
    }
    for (const FieldInfo& f : schema.fields) f.copy(*pristine, *work, RefRemap{});
    return *work;
  }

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
  std::vector<SceneIssue>& issues_;
  Runtime scratch_;
  std::map<std::vector<const Schema*>, SceneObject*> objects_;
  std::unordered_map<const Schema*, Component*> components_;
  SceneObject* holder_ = nullptr;
  // Per weighed type, a component at its defaults and the one read into.
  std::unordered_map<const Schema*, std::pair<Component*, Component*>> fresh_;
  std::vector<std::unique_ptr<LoadTally>> tallies_;
  std::unordered_map<const Schema*, std::vector<LoadTally*>> weighed_;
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
