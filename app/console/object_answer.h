#pragma once

#include "app/console/values.h"
#include "engine/core/scene_object.h"

namespace curb::console {

// What `get <target>` answers about an object: name, path, tag, shown flags,
// world position and Euler rotation, local scale, children's names, component
// type names; and for widgets what they show: text, value / min / max, fill,
// on, opacity, interactable; an animator's parameters and playing clip, a
// drivable car's driving flag, a mesh's vertex count and bounds.
Answer describe_object(const SceneObject& object);

}  // namespace curb::console
