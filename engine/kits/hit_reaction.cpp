/*
 * Compares the health value with the previous frame's and, on a drop, starts three timers that run
 * down independently: tint, knock and flashes. A new hit restarts them all.
 */
#include "engine/kits/hit_reaction.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace curb {

namespace {

constexpr float kKnockSeconds = 0.1f;

}  // namespace

void HitReaction::on_frame() {
  const float value = health->value();
  // The first frame only records the value, so the starting health is no hit.
  if (watching_ && value < last_value_) react();
  watching_ = true;
  last_value_ = value;

  const float dt = runtime().time().delta();
  if (knocked_for_ > 0) {
    // Capping at the time left makes the shares sum to one: frames of 0.04 s give 0.4, 0.4 and
    // 0.2.
    const float share = std::min(dt, knocked_for_) / kKnockSeconds;
    object().translate(-object().forward() * knock_back * share, Space::World);
    knocked_for_ -= dt;
  }
  if (tinted_for_ > 0 && (tinted_for_ -= dt) <= 0) tint(false);
  if (flashes_for_ > 0 && (flashes_for_ -= dt) <= 0) {
    for (auto& flash : flashes) flash->set_active(false);
  }
}

// Hidden mid-flash (a level left, a character swapped), he keeps his own colours.
void HitReaction::on_hidden() {
  if (tinted_for_ > 0) tint(false);
  tinted_for_ = 0;
}

void HitReaction::react() {
  // A hit during a tint only extends it; tinting again would save the tinted colours as the
  // originals.
  if (tinted_for_ <= 0) tint(true);
  tinted_for_ = flash_seconds;
  knocked_for_ = kKnockSeconds;
  if (!sound.empty()) object().require<AudioSource>().play_one_shot(SoundClip{sound});
  for (auto& flash : flashes) flash->set_active(true);
  flashes_for_ = flashes_seconds;
}

void HitReaction::tint(bool on) {
  if (!on) {
    for (auto& [mesh, colour] : tinted_) {
      if (mesh) mesh->color = colour;
    }
    tinted_.clear();
    return;
  }
  for (Mesh* mesh : object().get_all_in_children<Mesh>(true)) {
    tinted_.emplace_back(mesh, mesh->color);
    mesh->color = mesh->color + (flash_color - mesh->color) * flash_strength;
  }
}

}  // namespace curb
