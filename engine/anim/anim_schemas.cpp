/*
 * Describes the animation components to the schema registry: their scene fields, plus the one
 * operation callable by name.
 */
#include "engine/anim/anim_schemas.h"

#include "engine/anim/animator.h"
#include "engine/anim/ragdoll.h"

namespace curb {

void register_anim_schemas(SchemaRegistry& registry) {
  registry.add<Animator>()
      .field("clips", &Animator::clips)
      .op("CurrentClip", &Animator::CurrentClip);
  registry.add<Ragdoll>().field("root", &Ragdoll::root);
}

}  // namespace curb
