/*
 * Both methods act on the component's own object, through its active flag.
 */
#include "engine/ui/show_hide.h"

#include "engine/core/scene_object.h"

namespace curb {

void ShowHide::Show() {
  object().set_active(true);
}

void ShowHide::Hide() {
  object().set_active(false);
}

}  // namespace curb
