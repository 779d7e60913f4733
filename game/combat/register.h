/*
 * Declares the combat registration function; the registry is only forward-declared, since a
 * reference needs no full type.
 */
#pragma once

namespace curb {
class SchemaRegistry;
}

namespace game {
void register_combat_schemas(curb::SchemaRegistry& registry);
}
