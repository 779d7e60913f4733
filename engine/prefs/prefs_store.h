#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_error.h"

namespace curb {

// The game's persistent integers, floats and strings by key: progress and settings that outlive
// a run. The store keeps every value in memory, so a read only looks whether another connection
// may have committed since the last (a read of memory), and every write is committed to the file
// before it returns.
// A commit by another store on the same file, in this process or another, is seen by the next
// read.
class PrefsStore {
 public:
  struct Entry {
    std::string key;
    std::string type;  // "int", "float" or "string"
    std::string value;

    bool operator==(const Entry&) const = default;
  };

  // Where the store's error lines go (the runtime's error log); standard error when not given.
  using Report = std::function<void(const std::string& line)>;

  // A player's progress outlives a power cut: each write waits until the disk holds it. A
  // scratch store (the bot's, a replay's) is removed when its run ends: its writes reach the file,
  // and other connections, as soon, but none waits for the disk.
  enum class Durability { Durable, Scratch };

  // Opens the file, or creates it and its missing directories. An existing file that is not a
  // sound preferences store is left exactly as it is and reported as a PrefsError. A file or
  // folder that cannot be written opens read-only: said once, and the game plays on with its
  // progress in memory.
  explicit PrefsStore(std::string path, Report report = {},
                      Durability durability = Durability::Durable);
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  ~PrefsStore();

  // $XDG_DATA_HOME/curbstone/prefs.db, or $HOME/.local/share/curbstone/prefs.db.
  static std::string default_path();

  // An absent key, one holding another type, or one holding a value outside the type's range
  // (an integer past 32 bits, a float past the float range, a value that is no number: one
  // error line) reads the default.
  int get_int(std::string_view key, int def = 0) const;
  float get_float(std::string_view key, float def = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view def = "") const;

  // A write replaces whatever the key held, whatever its type. When the disk refuses it (full,
  // read-only, locked past the timeout) that is one error line naming the file, the key and the
  // cause; the value is kept in memory and written again with the next write. A NaN is
  // refused with a PrefsError and changes nothing.
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  bool has(std::string_view key) const;
  // Why the latest value of `key` is not on disk ("opened read-only (...)", "writing key 'Level':
  // database or disk is full"), or empty when it is (or the key was never written here).
  std::string unwritten_cause(std::string_view key) const;
  bool read_only() const;

  // Every entry, sorted by key; floats are written in their shortest exact form.
  std::vector<Entry> dump() const;

  const std::string& path() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace curb
