/*
 * Builds the JSON picture of one scene object for the console. The fields common to all objects
 * are written first, then two helpers add keys only for the widgets and parts the object carries,
 * so an absent key means an absent component rather than a zero value. The answer keeps insertion
 * order, which makes the order of these steps the order of the keys a script sees.
 */
#include "app/console/object_answer.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/kits/drivable_car.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace curb::console {
namespace {

// What the object's widgets show and whether its buttons take taps.
void add_widgets(const SceneObject& o, Answer& a) {
  if (const auto* label = o.get<Label>()) a["text"] = label->text;
  if (const auto* slider = o.get<Slider>()) {
    a["value"] = short_float(slider->value());
    a["min"] = short_float(slider->min_value());
    a["max"] = short_float(slider->max_value());
  }
  if (const auto* image = o.get<Image>()) a["fill"] = short_float(image->fill_amount());
  if (const auto* toggle = o.get<Toggle>()) a["on"] = toggle->is_on();
  // Looked up once for two uses: its opacity here, and the fallback for the tap state below.
  const auto* group = o.get<PanelGroup>();
  if (group) a["opacity"] = short_float(group->alpha());
  // A tappable and a group would write the same key. The tappable wins, and the group's own flag
  // is reported only on an object without one.
  if (const auto* tappable = o.get<Tappable>()) {
    a["interactable"] = tappable->interactable_in_hierarchy();
  } else if (group) {
    a["interactable"] = group->interactable;
  }
}

// What a script checks on a character, a car or a dented body: the animator's
// parameters and the clip it plays, whether cars obey input, the mesh's size.
void add_parts(const SceneObject& o, Answer& a) {
  if (const auto* animator = o.get<Animator>()) {
    // Starts as an empty object, so an animator without clips answers {} and not null. Clips
    // sharing a parameter write the same key, which then appears once.
    Answer parameters = Answer::object();
    for (const AnimClip& clip : animator->clips) {
      parameters[clip.parameter] = animator->get_bool(clip.parameter);
    }
    a["parameters"] = parameters;
    const std::string clip = animator->current_clip();
    // An empty clip name is answered as null, so a script need not compare with "".
    a["clip"] = clip.empty() ? Answer(nullptr) : Answer(clip);
  }
  // The flag comes from the runtime's vehicle controller, not from this car: the car component
  // only decides whether the key appears.
  if (o.get<DrivableCar>()) a["driving"] = vehicle_controller(o.runtime()).driving();
  if (const auto* mesh = o.get<Mesh>()) {
    a["vertices"] = mesh->vertices().size();
    a["bounds"] = {{"min", vec_answer(mesh->bounds().min)},
                   {"max", vec_answer(mesh->bounds().max)}};
  }
}

}  // namespace

Answer describe_object(const SceneObject& object) {
  // Made an array up front: an object without children answers [] rather than null. The component
  // list below does the same.
  Answer children = Answer::array();
  for (const SceneObject* child : object.children()) children.push_back(child->name());
  Answer components = Answer::array();
  for (const auto& c : object.components()) {
    // The list can still hold components that are no longer alive; they are left out.
    if (c->alive()) components.push_back(std::string(c->type_name()));
  }
  Answer a = {{"name", object.name()},
              {"path", object.path()},
              {"tag", object.tag()},
              {"shown", object.active_self()},
              {"shown_in_hierarchy", object.active_in_hierarchy()},
              {"position", vec_answer(object.position())},
              {"rotation", vec_answer(object.euler_angles())},
              {"scale", vec_answer(object.local_scale())},
              {"children", children},
              {"components", components}};
  add_widgets(object, a);
  add_parts(object, a);
  return a;
}

}  // namespace curb::console
