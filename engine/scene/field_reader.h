#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_description.h"
#include "engine/scene/scene_issue.h"
#include "engine/scene/schema.h"

namespace curb {

// "#id" and "#id:Type" in the id table of the file a value was written in.
// `object_at` gives the object made for an index of the description's objects.
class IdResolver : public RefResolver {
 public:
  IdResolver(const SceneDescription& description,
             std::function<SceneObject*(std::size_t)> object_at)
      : description_(description), object_at_(std::move(object_at)) {}
  void set_scope(std::size_t scope) { scope_ = scope; }

  SceneObject* object(const std::string& ref) const override;
  Component* component(const std::string& ref) const override;

 private:
  const SceneDescription& description_;
  std::function<SceneObject*(std::size_t)> object_at_;
  std::size_t scope_ = 0;
};

// Reads a description's field values into components through their schemas,
// adding every problem met to `issues` with the place it was written: what a
// scene's build and its check share.
class FieldReader {
 public:
  FieldReader(const SchemaRegistry& registry, const SceneDescription& description,
              std::vector<SceneIssue>& issues, std::function<SceneObject*(std::size_t)> object_at)
      : registry_(registry),
        description_(description),
        issues_(issues),
        resolver_(description, std::move(object_at)) {}

  // Every field `desc` gives, into `c` of type `schema`.
  void read(const Schema& schema, Component& c, const ComponentDesc& desc);
  void unknown_type(const ComponentDesc& desc);

 private:
  void read(const Schema& schema, Component& c, const FieldValue& f);
  void check_binding(const nlohmann::json& binding, const Origin& where, const std::string& path);
  void issue(const Origin& where, const std::string& below, std::string message);

  const SchemaRegistry& registry_;
  const SceneDescription& description_;
  std::vector<SceneIssue>& issues_;
  IdResolver resolver_;
};

}  // namespace curb
