/*
 * Looks the service up in the runtime before making one, so callers with the same runtime share
 * one refresh count.
 */
#include "engine/ui/environment_lighting.h"

#include <memory>

#include "engine/core/runtime.h"

namespace curb {

EnvironmentLighting& environment_lighting(Runtime& runtime) {
  if (auto* lighting = runtime.find_service<EnvironmentLighting>()) return *lighting;
  return runtime.provide(std::make_unique<EnvironmentLighting>());
}

}  // namespace curb
