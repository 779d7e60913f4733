#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/render/window.h"
#include "engine/render/window_error.h"
#include "tests/support/shipped_runtime.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {

// The game as the window plays it, over the shipped content, with a store
// (the first character chosen) and a log of the test's own.
struct ShippedGame {
  ShippedGame() {
    runtime = start_shipped(dir);
    runtime->service<PrefsStore>().set_int("Vehicle", 1);
  }

  // A window on the offscreen driver pressing the kick buttons as the game
  // does; false where no GL context can start.
  bool open_window(glm::ivec2 size) {
    WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.no_cap = true;
    options.pictures = (app::content_dir({}) / "images").string();
    options.slot_operations = {"Kick1FightBtn", "Kick2FightBtn", "Kick3FightBtn", "Kick4FightBtn"};
    try {
      window.emplace(*runtime, options);
    } catch (const WindowError&) {
      return false;
    }
    return true;
  }

  curb::testing::TempDir dir;
  std::unique_ptr<Runtime> runtime;
  std::optional<Window> window;  // goes before the runtime
};

inline void frames(Window& window, int count) {
  for (int i = 0; i < count; ++i) {
    window.update();
    window.draw();
    window.present();
  }
}

}  // namespace curb::testing
