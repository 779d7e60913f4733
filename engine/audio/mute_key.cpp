/*
 * Polls the mute key at the start of each frame and flips the muted flag through the audio
 * service, which also handles saving. The system is owned by the runtime as a service.
 */
#include "engine/audio/mute_key.h"

#include <memory>

#include "engine/audio/audio_service.h"
#include "engine/core/engine_system.h"
#include "engine/core/runtime.h"

namespace curb {
namespace {

class MuteKey : public EngineSystem {
 public:
  explicit MuteKey(Runtime& runtime) : runtime_(runtime) {}
  // Unregisters first, so the runtime does not keep a destroyed system on its list.
  ~MuteKey() override { runtime_.remove_system(*this); }
  MuteKey(const MuteKey&) = delete;
  MuteKey& operator=(const MuteKey&) = delete;

  // A press is the key going down: holding it toggles once.
  void frame_start() override {
    const bool held = runtime_.input().mute_held;
    if (held && !was_held_) {
      AudioService& sound = audio(runtime_);
      Volumes v = sound.volumes();
      v.muted = !v.muted;
      sound.set_volumes(v);
    }
    was_held_ = held;
  }

 private:
  Runtime& runtime_;
  bool was_held_ = false;
};

}  // namespace

void watch_mute_key(Runtime& runtime) {
  // Two watchers would each toggle on one press and cancel out.
  if (runtime.find_service<MuteKey>()) return;
  runtime.add_system(runtime.provide(std::make_unique<MuteKey>(runtime)));
}

}  // namespace curb
