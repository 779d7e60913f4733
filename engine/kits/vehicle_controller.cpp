/*
 * The first call registers one controller as both service and system; later calls find that
 * service and register nothing more.
 */
#include "engine/kits/vehicle_controller.h"

#include <memory>

#include "engine/core/runtime.h"

namespace curb {

VehicleController& vehicle_controller(Runtime& runtime) {
  if (auto* controller = runtime.find_service<VehicleController>()) return *controller;
  auto& controller = runtime.provide(std::make_unique<VehicleController>());
  runtime.add_system(controller);
  return controller;
}

}  // namespace curb
