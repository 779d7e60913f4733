#pragma once

#include "engine/scene/schema.h"

namespace curb {

// Animator and Ragdoll.
void register_anim_schemas(SchemaRegistry& registry);

}  // namespace curb
