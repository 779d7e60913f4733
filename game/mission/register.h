/*
 * Declares the call that adds the mission components to a schema registry.
 */
#pragma once

namespace curb {
class SchemaRegistry;
}

namespace game {
void register_mission_schemas(curb::SchemaRegistry& registry);
}
