/*
 * Looks up the current runtime's session values, giving nullptr when no runtime is current.
 */
#include "engine/core/session_value.h"

#include "engine/core/runtime.h"

namespace curb {

SessionValues* current_session_values() {
  Runtime* runtime = current_runtime();
  return runtime ? &runtime->session_values() : nullptr;
}

}  // namespace curb
