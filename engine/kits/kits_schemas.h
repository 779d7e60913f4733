#pragma once

namespace curb {

class SchemaRegistry;

// The platform stand-ins' component types: vehicles, on-foot and enemy
// characters, the joystick, the minimap and navigation agents.
void register_kits_schemas(SchemaRegistry& registry);

}  // namespace curb
