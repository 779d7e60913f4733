/*
 * Reads and writes the player's volumes as a small JSON file. Reading tells a missing file, which
 * leaves `error` untouched, from a bad one, which fills it. Writing goes through a flushed
 * temporary file and a rename, so a reader finds either the old settings or the new ones, not a
 * half-written mix.
 */
#include "engine/audio/volume_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace curb {
namespace {

// A missing key gives the fallback and an out-of-range number is clamped, 1.7 becoming 1, but a
// value of another type throws and read_volumes then rejects the whole file.
float volume_in(const nlohmann::json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
  return std::clamp(it->get<float>(), 0.0f, 1.0f);
}

// A new file of its own beside `file`, so that two games saving at once never
// write into each other's; empty when it could not be written whole.
std::string flushed_copy(const std::filesystem::path& file, const std::string& text) {
  std::string fresh = file.string() + ".XXXXXX";
  // mkstemp replaces the six X characters in place, so `fresh` then holds the real name.
  const int fd = ::mkstemp(fresh.data());
  if (fd < 0) return {};
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // mkstemp creates the file readable by its owner alone, hence the change of mode. The flush must
  // come before the caller's rename, or a crash could leave the final name on missing data.
  const bool synced = written && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  // Closing comes first in the test so the descriptor is released even when an earlier step
  // failed.
  if (::close(fd) == 0 && synced) return fresh;
  ::unlink(fresh.c_str());
  return {};
}

// Flushing the folder makes the rename itself last through a crash. It is best effort: the new
// file is already in place by then.
void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// An empty variable counts as unset. With neither variable usable the path is empty, and the audio
// service then saves nothing.
std::filesystem::path default_volumes_file() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::filesystem::path(config) / "curbstone" / "audio.json";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config" / "curbstone" / "audio.json";
  }
  return {};
}

std::optional<Volumes> read_volumes(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Only a definite absence returns quietly; a failed check, such as a denied folder, goes on to
  // the open below and is reported there.
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  std::ifstream in(file);
  // Opening a directory as a stream can succeed on Linux, so it is ruled out explicitly.
  if (!in || std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": cannot read the sound settings";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    const auto j = nlohmann::json::parse(text.str());
    if (!j.is_object()) throw std::runtime_error("expected an object");
    Volumes v;
    v.music = volume_in(j, "music", v.music);
    v.effects = volume_in(j, "effects", v.effects);
    if (const auto m = j.find("muted"); m != j.end()) {
      if (!m->is_boolean()) throw std::runtime_error("\"muted\" is not true or false");
      v.muted = m->get<bool>();
    }
    return v;
  } catch (const std::exception& e) {
    error = file.string() + ": not sound settings (" + e.what() + ")";
    return std::nullopt;
  }
}

bool write_volumes(const std::filesystem::path& file, const Volumes& volumes, std::string& error) {
  std::error_code ec;
  // A failure here is not checked because creating the temporary file then fails too and reports
  // it.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Hundredths are all a slider shows, and they read back as written.
  const auto hundredths = [](float v) { return std::round(v * 100.0) / 100.0; };
  // The rounding is done in double, so 0.7f is written as 0.7 and not as 0.699999988.
  const nlohmann::json j = {{"music", hundredths(volumes.music)},
                            {"effects", hundredths(volumes.effects)},
                            {"muted", volumes.muted}};
  const std::string fresh = flushed_copy(file, j.dump(2) + "\n");
  // The temporary file sits in the same folder, which keeps the rename on one filesystem, where it
  // replaces the old file in a single step.
  if (fresh.empty() || ::rename(fresh.c_str(), file.c_str()) != 0) {
    error = file.string() + ": cannot save the sound settings: " + std::strerror(errno);
    if (!fresh.empty()) ::unlink(fresh.c_str());
    return false;
  }
  sync_folder(file.parent_path());
  return true;
}

}  // namespace curb
