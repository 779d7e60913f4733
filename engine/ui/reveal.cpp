#include "engine/ui/reveal.h"

#include "engine/core/fault.h"

namespace curb {

namespace {

// Hidden by the game, not torn down with its scene (which leaves the flags as
// they were) nor merely disabled.
bool hidden_by_flag(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (!o->active_self()) return true;
  }
  return false;
}

}  // namespace

void Reveal::on_created() {
  if (when == "hidden" || when == "entered") return;
  throw Fault("Reveal on " + object().path() + ": when is \"" + when +
              "\", expected \"hidden\" or \"entered\"");
}

void Reveal::on_hidden() {
  if (when != "hidden" || !hidden_by_flag(object())) return;
  reveal();
}

void Reveal::on_trigger_enter(const Contact& contact) {
  if (when != "entered" || !contact.other || !contact.other->compare_tag(tag)) return;
  reveal();
}

void Reveal::reveal() {
  if (done) return;
  done = true;
  for (const auto& o : objects) o->set_active(true);
}

}  // namespace curb
