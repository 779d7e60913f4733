#pragma once

#include "engine/scene/schema.h"

namespace curb {

// AudioSource.
void register_audio_schemas(SchemaRegistry& registry);

}  // namespace curb
