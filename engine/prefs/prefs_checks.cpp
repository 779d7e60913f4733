#include "engine/prefs/prefs_checks.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "engine/prefs/prefs_error.h"

namespace curb {

void check_integrity(const SqliteDb& db) {
  SqliteStatement check(db, "PRAGMA integrity_check(4)", "checking the file");
  if (!check.step("checking the file") || check.column_text(0) == "ok") return;
  // The report comes on several lines; the message stays on one.
  std::string problems(check.column_text(0));
  std::replace(problems.begin(), problems.end(), '\n', ' ');
  throw PrefsError(db.path(), "database is corrupt: " + problems);
}

bool is_empty(const SqliteDb& db) {
  // Indexes, views and triggers are listed here as well, so a database without tables may still
  // count as not empty.
  SqliteStatement count(db, "SELECT count(*) FROM sqlite_schema", "reading the schema");
  count.step("reading the schema");
  return count.column_int(0) == 0;
}

void check_prefs_table(const SqliteDb& db) {
  SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid",
                          "reading the schema");
  // Joins each column's name and its place in the primary key, 0 meaning outside it. A missing
  // table yields no rows and an empty string, which fails the comparison just as an extra or
  // reordered column does. Declared column types are not compared.
  std::string shape;
  while (columns.step("reading the schema")) {
    shape +=
        std::string(columns.column_text(0)) + ":" + std::to_string(columns.column_int(1)) + " ";
  }
  if (shape != "key:1 type:0 value:0 ") {
    throw PrefsError(db.path(),
                     "not a preferences store (it has no prefs table of key, type, value)");
  }
}

// Switching the journal answers "busy" at once while another process opens the same new file,
// without waiting for it: the wait is ours, under the same timeout as every other statement.
// Every opener holds a read lock while it asks for the switch, so the waits are of random length:
// openers that waited alike would meet again.
void use_wal(const SqliteDb& db) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  std::minstd_rand jitter(std::random_device{}());
  int longest = 2;
  SqliteStatement mode(db, "PRAGMA journal_mode = WAL", "switching to the write-ahead log");
  while (true) {
    const int rc = sqlite3_step(mode.handle());
    if (rc == SQLITE_ROW) break;
    mode.reset();
    // Extended codes carry the primary one in their low byte: SQLITE_BUSY_RECOVERY, 261, gives 5,
    // SQLITE_BUSY.
    if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
      db.fail("switching to the write-ahead log");
    }
    // The upper bound goes 2, 4, 8, 16, 32, then stays at 50 milliseconds. The deadline is tested
    // only before a sleep, so the last one may overrun it.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(100, longest * 1000)(jitter)));
    longest = std::min(longest * 2, 50);
  }
  StatementReset reset(mode);
  // SQLite can answer with a row even when it did not switch; the row then names the mode still in
  // force.
  if (mode.column_text(0) != "wal") {
    throw PrefsError(db.path(), "cannot use a write-ahead log here (journal mode stays '" +
                                    std::string(mode.column_text(0)) + "')");
  }
}

void make_parent_directories(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(parent, error);
  if (error) {
    throw PrefsError(path, "cannot create directory '" + parent.string() + "': " + error.message());
  }
}

void check_regular_file(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // A folder the player cannot enter hides the store it may hold: an empty store played in its
  // place would show the player's progress as gone.
  if (status.type() == std::filesystem::file_type::not_found ||
      status.type() == std::filesystem::file_type::regular) {
    return;
  }
  if (error) throw PrefsError(path, "cannot read the file: " + error.message());
  const std::string target = std::filesystem::weakly_canonical(path, error).string();
  throw PrefsError(path, "cannot open: not a regular file (it leads to '" + target + "')");
}

std::string read_only_reason(const std::string& path) {
  // Made absolute so that a bare file name also has a folder to test. SQLite creates its journal
  // files there, so a writable file alone is not enough.
  std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (exists && ::access(path.c_str(), W_OK) != 0) return "the file cannot be written";
  if (::access(folder.c_str(), W_OK) != 0) {
    return "the folder '" + folder.string() + "' cannot be written";
  }
  return {};
}

bool is_write_failure(int code) {
  // SQLITE_IOERR covers failed reads as well, so these count too.
  const int primary = code & 0xff;
  return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_READONLY ||
         primary == SQLITE_CANTOPEN;
}

}  // namespace curb
