#pragma once

#include <cstddef>

#include "engine/scene/load_limit.h"

namespace curb {

// What one scene may ask of the physics and the meshes at load. Past these a scene is refused
// with the place that asks too much, where it would otherwise take minutes and gigabytes to
// load, or more memory than the machine has: N dynamic bodies started inside one another make
// N² contacts for the solver to push apart, and a mesh's measures can ask for any number of
// vertices.

// Colliders in one scene, each one object of the physics world. The levels have under 300.
inline constexpr std::size_t kMaxSceneColliders = 5000;
// Other dynamic bodies one dynamic body may start inside (their boxes overlapping where the
// scene places them). Props set side by side touch a few; a pile stamped at one spot, all.
inline constexpr std::size_t kMaxBodiesInsideABody = 16;
// Vertices of every mesh built for one scene, facades included. The levels have under 90,000.
inline constexpr double kMaxSceneMeshVertices = 2'000'000;

// The limit on rigid bodies, colliders, meshes and facades, for the schemas.
LoadLimit physics_load_limit();

}  // namespace curb
