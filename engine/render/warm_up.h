#pragma once

#include <memory>

namespace curb {

class Runtime;

// What the window draws once as it starts, before its first frame and unseen:
// a box standing on the ground in front of the view a scene without a camera
// has, so the 3D pass draws a lit mesh, the ground's plane and lines, a shadow
// and the sky, each with its own state.
std::unique_ptr<Runtime> warm_up_scene();

}  // namespace curb
