#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/console/command_line.h"
#include "app/console/values.h"
#include "engine/core/runtime.h"

namespace curb::console {

// What a command works on.
struct Session {
  Runtime& runtime;
  bool quit = false;
  std::size_t toasts_read = 0;  // the device's toasts `ads` has answered
  // Called around every frame a command runs, when a recording is made.
  std::function<void()> before_frame;
  std::function<void()> after_frame;

  // One frame, or `count` while the game has not quit: every command runs
  // its frames through these.
  void run_frame();
  void run_frames(std::int64_t count);
};

// One command: how it is written and what it does. `run` reads its words from
// `args`, throws a ConsoleError for bad input and returns the answer's fields
// after "ok".
struct Command {
  std::string usage;
  std::function<Answer(Session&, Args&)> run;
};

using CommandTable = std::map<std::string, Command, std::less<>>;

// The commands by theme, each in its own file.
void add_scene_commands(CommandTable& table);
void add_time_commands(CommandTable& table);
void add_object_commands(CommandTable& table);
void add_find_commands(CommandTable& table);
void add_component_commands(CommandTable& table);
void add_input_commands(CommandTable& table);
void add_ui_commands(CommandTable& table);
void add_device_commands(CommandTable& table);
void add_prefs_commands(CommandTable& table);
void add_record_commands(CommandTable& table);
void add_ads_commands(CommandTable& table);
void add_physics_commands(CommandTable& table);

// The table of every command.
CommandTable all_commands();

}  // namespace curb::console
