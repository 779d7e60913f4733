/*
 * Turns a description into dormant objects in three passes: objects, components, fields. The
 * tables of made objects and components follow the description's order, so the same indices work
 * in both. In the last pass the field reader resolves references by asking for an object by its
 * index.
 */
#include "engine/scene/scene_builder.h"

#include "engine/scene/field_reader.h"

namespace curb {
namespace {

// Good for one build(): a second call would append to the tables, and the indices would still find
// the first call's objects.
class Builder {
 public:
  // The lambda holds `this` and looks in objects_ when a reference is resolved, so the builder
  // must not be copied or moved.
  Builder(Runtime& runtime, const SchemaRegistry& registry, const SceneDescription& description,
          std::vector<SceneIssue>& issues)
      : runtime_(runtime),
        registry_(registry),
        description_(description),
        reader_(registry, description, issues, [this](std::size_t i) { return objects_.at(i); }) {}

  std::vector<SceneObject*> build() {
    std::vector<SceneObject*> roots;
    for (const ObjectDesc& d : description_.objects) {
      SceneObject& o = make_object(d);
      if (d.parent < 0) roots.push_back(&o);
    }
    for (std::size_t i = 0; i < description_.objects.size(); ++i) add_components(i);
    for (std::size_t i = 0; i < description_.objects.size(); ++i) set_fields(i);
    return roots;
  }

 private:
  struct Made {
    const Schema* schema;
    Component* component;
  };

  SceneObject& make_object(const ObjectDesc& d) {
    // A negative parent marks a root. Otherwise the parent must stand earlier in the description,
    // so that its object is already in objects_.
    SceneObject* parent = d.parent < 0 ? nullptr : objects_.at(static_cast<std::size_t>(d.parent));
    SceneObject& o = runtime_.create_dormant(d.name, parent);
    o.set_tag(d.tag);
    o.set_local_position(d.position);
    o.set_local_euler_angles(d.rotation);
    o.set_local_scale(d.scale);
    o.set_active(d.active);
    objects_.push_back(&o);
    return o;
  }

  void add_components(std::size_t index) {
    std::vector<Made>& made = components_.emplace_back();
    for (const ComponentDesc& d : description_.objects[index].components) {
      const Schema* schema = registry_.find(d.type);
      if (!schema) {
        reader_.unknown_type(d);
        // The empty entry keeps positions aligned: if the second of three types is unknown, the
        // third is still found at index 2. set_fields skips the empty one, so its fields are not
        // reported.
        made.push_back({nullptr, nullptr});
        continue;
      }
      Component& c = schema->create(*objects_[index]);
      c.set_enabled(d.enabled);
      made.push_back({schema, &c});
    }
  }

  void set_fields(std::size_t index) {
    const auto& list = description_.objects[index].components;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Made& made = components_[index][i];
      if (made.component) reader_.read(*made.schema, *made.component, list[i]);
    }
  }

  Runtime& runtime_;
  const SchemaRegistry& registry_;
  const SceneDescription& description_;
  std::vector<SceneObject*> objects_;
  std::vector<std::vector<Made>> components_;
  FieldReader reader_;
};

}  // namespace

std::vector<SceneObject*> build_scene(Runtime& runtime, const SchemaRegistry& registry,
                                      const SceneDescription& description,
                                      std::vector<SceneIssue>& issues) {
  return Builder(runtime, registry, description, issues).build();
}

}  // namespace curb
