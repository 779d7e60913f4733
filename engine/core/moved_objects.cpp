/*
 * Counts watched objects up the parent chain and gathers moved ones in two buffers that trade
 * places at each take.
 */
#include "engine/core/moved_objects.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace curb {

void MovedObjects::watch(SceneObject& object) {
  count_up(&object, 1);
}

void MovedObjects::unwatch(SceneObject& object) {
  count_up(&object, -1);
}

const std::vector<SceneObject*>& MovedObjects::take() {
  taken_.swap(listed_);
  // After the swap this still holds the previous take.
  listed_.clear();
  for (SceneObject* o : taken_) o->move_listed_ = false;
  return taken_;
}

void MovedObjects::count_up(SceneObject* from, long count) {
  if (count == 0) return;
  for (SceneObject* o = from; o; o = o->parent_) o->watched_below_ += count;
}

void MovedObjects::list(SceneObject& object) {
  object.move_listed_ = true;
  listed_.push_back(&object);
}

void MovedObjects::forget(SceneObject& object) {
  std::erase(listed_, &object);
  // A caller may still be reading the last take, so a freed object leaves it too.
  std::erase(taken_, &object);
}

}  // namespace curb
