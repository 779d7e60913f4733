#pragma once

#include <string>

#include "engine/prefs/sqlite_db.h"

namespace curb {

// How long a statement waits for another process that holds the file.
inline constexpr int kBusyMilliseconds = 5000;

// The checks and settings that opening a preferences file goes through. Each throws a PrefsError
// naming the file and the cause.

// Reads every page before anything is written, so a damaged file is reported instead of being
// built upon.
void check_integrity(const SqliteDb& db);
bool is_empty(const SqliteDb& db);
// Another program's database is never taken over: the file must already hold our table.
void check_prefs_table(const SqliteDb& db);
// The write-ahead log, waiting for other openers of the same new file under the busy timeout.
void use_wal(const SqliteDb& db);
void make_parent_directories(const std::string& path);
// A link to a device or a folder is no store; SQLite would answer with something obscure. A path
// that cannot be looked up (a folder on the way that cannot be entered) is refused too.
void check_regular_file(const std::string& path);
// Why the store cannot be written, or empty when it can.
std::string read_only_reason(const std::string& path);
// The failures of a disk that takes no writes, as opposed to a file that is damaged.
bool is_write_failure(int sqlite_code);

}  // namespace curb
