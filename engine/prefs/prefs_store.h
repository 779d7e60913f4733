#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_error.h"

namespace curb {

// The game's persistent integers, floats and strings by key: progress and settings that outlive
// a run. Every write is committed to disk before it returns. Reads always go to the file, so a
// second store on the same file sees this one's writes at once.
class PrefsStore {
 public:
  struct Entry {
    std::string key;
    std::string type;  // "int", "float" or "string"
    std::string value;

    bool operator==(const Entry&) const = default;
  };

  // Opens the file, or creates it and its missing directories. An existing file that is not a
  // sound preferences store is left exactly as it is and reported as a PrefsError.
  explicit PrefsStore(std::string path);
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  ~PrefsStore();

  // $XDG_DATA_HOME/curbstone/prefs.db, or $HOME/.local/share/curbstone/prefs.db.
  static std::string default_path();

  // An absent key, or one holding another type, reads the given default.
  int get_int(std::string_view key, int def = 0) const;
  float get_float(std::string_view key, float def = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view def = "") const;

  // A write replaces whatever the key held, whatever its type; a failed write throws and leaves
  // the previous value in place.
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  bool has(std::string_view key) const;

  // Every entry, sorted by key; floats are written in their shortest exact form.
  std::vector<Entry> dump() const;

  const std::string& path() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace curb
