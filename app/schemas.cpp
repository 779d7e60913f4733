#include "app/schemas.h"

namespace curb::app {

// Each engine piece and game folder with components adds its register call
// here, engine pieces first. None of them has component types yet.
void register_all_schemas(SchemaRegistry&) {}

}  // namespace curb::app
