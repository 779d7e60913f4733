#pragma once

#include <vector>

namespace curb {

class SceneObject;

// The objects moved since the physics world last asked, so that it re-places
// only what may have moved instead of checking every collider's hierarchy
// each step. Each object counts the watched objects at or below it; writing
// the transform of one that counts any, or giving it a new parent, lists it
// once until the next take. A watched object has moved when it or an object
// above it is listed.
class MovedObjects {
 public:
  // From now on, a move of `object` or of anything above it is listed.
  static void watch(SceneObject& object);
  static void unwatch(SceneObject& object);
  // What was listed since the last take, each once, in the order first moved;
  // good until the next take or the next object freed.
  const std::vector<SceneObject*>& take();

 private:
  friend class SceneObject;
  friend class Runtime;
  // Adds `count` watched objects to `from` and every object above it.
  static void count_up(SceneObject* from, long count);
  void list(SceneObject& object);
  // `object` is being freed.
  void forget(SceneObject& object);

  std::vector<SceneObject*> listed_;
  // The last take, its room reused by the next.
  std::vector<SceneObject*> taken_;
};

}  // namespace curb
