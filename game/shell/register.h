/*
 * Declares the shell's schema registration; the forward declaration spares includers the registry
 * header.
 */
#pragma once

namespace curb {
class SchemaRegistry;
}

namespace game {
void register_shell_schemas(curb::SchemaRegistry& registry);
}
