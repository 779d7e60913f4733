#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace curb {

// The player's own sound settings: how loud the music and the effects play,
// and the mute key's state. They belong to the player, not to a game's
// progress, so they live in a file of their own.
struct Volumes {
  float music = 0.6f;
  float effects = 1.0f;
  bool muted = false;
  bool operator==(const Volumes&) const = default;
};

// Where the player's settings live: $XDG_CONFIG_HOME/curbstone/audio.json, or
// ~/.config/curbstone/audio.json when XDG_CONFIG_HOME is not set; empty when
// neither tells a home.
std::filesystem::path default_volumes_file();

// Reads `file`: nullopt with no error for a file that is not there yet;
// nullopt and `error` naming the file and the cause for one that cannot be
// read or does not hold settings. Volumes outside 0 to 1 are brought inside.
std::optional<Volumes> read_volumes(const std::filesystem::path& file, std::string& error);

// Writes `file` whole or not at all (a new file renamed over the old one, both
// flushed to disk), making its folder when needed; false and `error` when not.
bool write_volumes(const std::filesystem::path& file, const Volumes& volumes, std::string& error);

}  // namespace curb
