/*
 * Declares the ads registration function; the registry is only forward-declared, since a reference
 * needs no full type.
 */
#pragma once

namespace curb {
class SchemaRegistry;
}

namespace game {
void register_ads_schemas(curb::SchemaRegistry& registry);
}
