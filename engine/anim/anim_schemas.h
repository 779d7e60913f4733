#pragma once

#include "engine/scene/schema.h"

namespace curb {

// The Animator.
void register_anim_schemas(SchemaRegistry& registry);

}  // namespace curb
