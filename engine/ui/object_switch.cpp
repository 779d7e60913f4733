/*
 * Show and Hide set the owning object's own active flag and keep no state here.
 */
#include "engine/ui/object_switch.h"

#include "engine/core/scene_object.h"

namespace curb {

void ObjectSwitch::Show() {
  object().set_active(true);
}

void ObjectSwitch::Hide() {
  object().set_active(false);
}

}  // namespace curb
