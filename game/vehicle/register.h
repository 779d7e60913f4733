/*
 * Declares the single call that registers the vehicle components' schemas.
 */
#pragma once

namespace curb {
class SchemaRegistry;
}

namespace game {
void register_vehicle_schemas(curb::SchemaRegistry& registry);
}
