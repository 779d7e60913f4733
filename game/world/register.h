/*
 * Declares the function that adds the world components to a registry.
 */
#pragma once

namespace curb {
class SchemaRegistry;
}

namespace game {
void register_world_schemas(curb::SchemaRegistry& registry);
}
