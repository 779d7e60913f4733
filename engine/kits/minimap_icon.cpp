/*
 * Ties a separate drawn element to the icon's life: made at creation or on first use, placed every
 * late frame and destroyed with the icon. `shown` keeps what was asked for while the icon is
 * inactive, so its return brings back the right state.
 */
#include "engine/kits/minimap_icon.h"

#include "engine/core/runtime.h"

namespace curb {

void MinimapIcon::show() {
  shown = true;
  // On an inactive icon this only records the wish; the element stays hidden until on_shown.
  element().set_active(active());
}

void MinimapIcon::hide() {
  shown = false;
  show_element(false);
}

SceneObject& MinimapIcon::element() {
  if (element_) return *element_;
  // The map is looked up only when the element is made; without one, on_late_frame leaves the
  // element unplaced.
  map_ = runtime().find_component<Minimap>(true);
  SceneObject& parent = map_ ? map_->object() : object();
  element_ = runtime().create_object(object().name() + " mark", &parent);
  element_->set_active(shown && active());
  return *element_;
}

void MinimapIcon::on_created() {
  element();
}

void MinimapIcon::on_shown() {
  show_element(shown);
}

// Not element(): while its object is torn down an icon must not make a new one.
void MinimapIcon::on_hidden() {
  show_element(false);
}

void MinimapIcon::on_late_frame() {
  if (!map_ || !element_) return;
  const SceneObject& drawn = target ? *target : object();
  element_->set_local_position(glm::vec3(map_->map_position(drawn.position()), 0.0f));
}

void MinimapIcon::on_destroyed() {
  // The element may hang under the map's object, so it is destroyed here explicitly.
  if (element_) runtime().destroy(*element_);
}

void MinimapIcon::show_element(bool visible) {
  if (SceneObject* e = element_.get_if()) e->set_active(visible);
}

}  // namespace curb
