#pragma once

namespace curb {

// An engine piece (physics, UI, ...) that takes part in the frame. The runtime
// calls these at fixed points of the frame order; each is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Right after posted work, before `started` hooks.
  virtual void frame_start() {}
  // One fixed step of simulation after the physics-step hooks; contact reports
  // are dispatched from inside it.
  virtual void physics_step(double /*seconds*/) {}
  // Around the gui pass.
  virtual void gui_begin() {}
  virtual void gui_end() {}
  // Just before the scene's objects are torn down for a switch.
  virtual void scene_unloading() {}
};

}  // namespace curb
