#pragma once

#include "engine/scene/schema.h"

namespace curb::app {

// Every component type the game and its engine know, for loading and validating.
void register_all_schemas(SchemaRegistry& registry);

}  // namespace curb::app
