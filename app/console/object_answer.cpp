#include "app/console/object_answer.h"

#include <string>

namespace curb::console {

Answer describe_object(const SceneObject& object) {
  Answer children = Answer::array();
  for (const SceneObject* child : object.children()) children.push_back(child->name());
  Answer components = Answer::array();
  for (const auto& c : object.components()) {
    if (c->alive()) components.push_back(std::string(c->type_name()));
  }
  return {{"name", object.name()},
          {"path", object.path()},
          {"tag", object.tag()},
          {"shown", object.active_self()},
          {"shown_in_hierarchy", object.active_in_hierarchy()},
          {"position", vec_answer(object.position())},
          {"rotation", vec_answer(object.euler_angles())},
          {"scale", vec_answer(object.local_scale())},
          {"children", children},
          {"components", components}};
}

}  // namespace curb::console
