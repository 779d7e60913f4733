/*
 * Registers Animator with its clips as a field and CurrentClip as an operation.
 */
#include "engine/anim/anim_schemas.h"

#include "engine/anim/animator.h"

namespace curb {

void register_anim_schemas(SchemaRegistry& registry) {
  registry.add<Animator>()
      .field("clips", &Animator::clips)
      .op("CurrentClip", &Animator::CurrentClip);
}

}  // namespace curb
