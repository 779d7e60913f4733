/*
 * Open and Close set the active flag of the object the component sits on.
 */
#include "engine/ui/dialog.h"

#include "engine/core/scene_object.h"

namespace curb {

void Dialog::Open() {
  object().set_active(true);
}

void Dialog::Close() {
  object().set_active(false);
}

}  // namespace curb
