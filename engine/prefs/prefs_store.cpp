#include "engine/prefs/prefs_store.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/prefs/sqlite_db.h"
#include "engine/prefs/wal_watch.h"

namespace curb {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kAll = "SELECT key, type, value, typeof(value) FROM prefs";
constexpr int kBusyMilliseconds = 5000;

// Reads every page before anything is written, so a damaged file is reported instead of
// being built upon.
void check_integrity(const SqliteDb& db) {
  SqliteStatement check(db, "PRAGMA integrity_check(4)", "checking the file");
  if (!check.step("checking the file") || check.column_text(0) == "ok") return;
  // The report comes on several lines; the message stays on one.
  std::string problems(check.column_text(0));
  std::replace(problems.begin(), problems.end(), '\n', ' ');
  throw PrefsError(db.path(), "database is corrupt: " + problems);
}

bool is_empty(const SqliteDb& db) {
  SqliteStatement count(db, "SELECT count(*) FROM sqlite_schema", "reading the schema");
  count.step("reading the schema");
  return count.column_int(0) == 0;
}

// Another program's database is never taken over: the file must already hold our table.
void check_prefs_table(const SqliteDb& db) {
  SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid",
                          "reading the schema");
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
    if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
      db.fail("switching to the write-ahead log");
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(100, longest * 1000)(jitter)));
    longest = std::min(longest * 2, 50);
  }
  StatementReset reset(mode);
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

// A link to a device or a folder is no store; SQLite would answer with something obscure.
void check_regular_file(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || status.type() == std::filesystem::file_type::not_found ||
      status.type() == std::filesystem::file_type::regular) {
    return;
  }
  const std::string target = std::filesystem::weakly_canonical(path, error).string();
  throw PrefsError(path, "cannot open: not a regular file (it leads to '" + target + "')");
}

// Why the store cannot be written, or empty when it can.
std::string read_only_reason(const std::string& path) {
  std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (exists && ::access(path.c_str(), W_OK) != 0) return "the file cannot be written";
  if (::access(folder.c_str(), W_OK) != 0) {
    return "the folder '" + folder.string() + "' cannot be written";
  }
  return {};
}

// The failures of a disk that takes no writes, as opposed to a file that is damaged.
bool is_write_failure(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_READONLY ||
         primary == SQLITE_CANTOPEN;
}

std::string float_text(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

enum class Kind { Int, Float, String };

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
  }
  return "";
}

struct Value {
  Kind kind = Kind::Int;
  std::int64_t integer = 0;
  double number = 0;
  std::string text;
  // Stored outside what the type can hold (written by another program): reads the default.
  bool out_of_range = false;
  bool reported = false;

  std::string shown() const {
    if (kind == Kind::Int) return std::to_string(integer);
    if (kind == Kind::Float)
      return out_of_range ? std::to_string(number) : float_text(static_cast<float>(number));
    return text;
  }
};

// One row of the table as the game can read it.
Value row_value(SqliteStatement& row) {
  const std::string_view type = row.column_text(1);
  const std::string_view storage = row.column_text(3);
  Value v;
  if (type == "int") {
    v.kind = Kind::Int;
    v.integer = sqlite3_column_int64(row.handle(), 2);
    v.out_of_range = storage != "integer" || !std::in_range<int>(v.integer);
  } else if (type == "float") {
    v.kind = Kind::Float;
    v.number = row.column_double(2);
    // An infinity is a float the game may write; a finite double past the float range is not.
    v.out_of_range =
        (storage != "real" && storage != "integer") || std::isnan(v.number) ||
        (std::isfinite(v.number) && std::fabs(v.number) > std::numeric_limits<float>::max());
  } else {
    v.kind = Kind::String;
    v.text = std::string(row.column_text(2));
  }
  return v;
}

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

}  // namespace

struct PrefsStore::State {
  State(std::string file, Report to) : path(std::move(file)), report(std::move(to)) {
    if (!report) report = [](const std::string& line) { std::cerr << line << '\n'; };
    if (path.empty()) throw PrefsError(path, "no file name given");
    check_regular_file(path);
    make_parent_directories(path);
    if (const std::string why = read_only_reason(path); !why.empty()) {
      open_read_only(why);
      return;
    }
    try {
      if (open_read_write()) return;
      open_read_only("the file cannot be written");
    } catch (const PrefsError& e) {
      // A disk that takes no writes (full, failing, read-only underneath) still lets the game
      // play from what the file holds; a damaged or foreign file is reported as it is.
      if (!db || !is_write_failure(sqlite3_errcode(db->handle()))) throw;
      open_read_only(e.cause());
    }
  }

  // False when the file opened but cannot be written after all.
  bool open_read_write() {
    db = std::make_unique<SqliteDb>(path);
    // A second process writing at the same moment is waited for, not reported as a failure.
    sqlite3_busy_timeout(db->handle(), kBusyMilliseconds);
    if (sqlite3_db_readonly(db->handle(), "main") == 1) return false;
    check_integrity(*db);
    if (!is_empty(*db)) check_prefs_table(*db);
    use_wal(*db);
    db->exec("PRAGMA synchronous = FULL", "asking for durable writes");
    db->exec(kCreateTable, "creating the table of preferences");
    upsert = std::make_unique<SqliteStatement>(*db, kUpsert, "preparing to write");
    all = std::make_unique<SqliteStatement>(*db, kAll, "preparing to read");
    version = std::make_unique<SqliteStatement>(*db, "PRAGMA data_version", "preparing to read");
    watch = WalWatch(std::filesystem::absolute(path).string());
    sync();
    return true;
  }

  // What the file holds, read once; nothing is written and nothing more is read.
  void open_read_only(const std::string& why) {
    readonly = true;
    version.reset();
    upsert.reset();
    all.reset();
    db.reset();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
      // Without a log beside it, the file alone holds everything committed.
      const bool log_beside = std::filesystem::file_size(path + "-wal", error) > 0 && !error;
      db = std::make_unique<SqliteDb>(
          path, log_beside ? SqliteDb::Mode::ReadOnly : SqliteDb::Mode::Immutable);
      check_integrity(*db);
      if (!is_empty(*db)) check_prefs_table(*db);
      if (!is_empty(*db)) {
        all = std::make_unique<SqliteStatement>(*db, kAll, "preparing to read");
        load();
      }
      all.reset();
      db.reset();
    }
    report("preferences store '" + path + "': opened read-only (" + why +
           "): progress made in this run is kept only until the game ends");
  }

  // Brings the values in memory up to what the file holds. The header is taken first, so a
  // commit after it shows as a change at the next read.
  void sync() {
    watch.remember();
    StatementReset reset(*version);
    version->step("reading");
    const int now = version->column_int(0);
    if (now == seen_version) return;
    seen_version = now;
    load();
  }

  void load() {
    Values fresh;
    StatementReset reset(*all);
    while (all->step("reading")) fresh[std::string(all->column_text(0))] = row_value(*all);
    // What failed to reach the disk is still the game's latest word on those keys.
    for (const std::string& key : unwritten) fresh[key] = values[key];
    values = std::move(fresh);
  }

  // The value of `key`, current with every commit to the file; null when absent.
  const Value* find(std::string_view key) {
    if (db && watch.changed()) sync();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  // The value of `key` when it holds `kind` and can be read as it; reports a value out of range.
  const Value* readable(std::string_view key, Kind kind) {
    const Value* v = find(key);
    if (!v || v->kind != kind) return nullptr;
    if (!v->out_of_range) return v;
    if (!v->reported) {
      report("preferences store '" + path + "': key '" + std::string(key) + "' holds " +
             v->shown() + ", outside the range of a " + kind_name(kind) +
             "; reading its default instead");
      const_cast<Value*>(v)->reported = true;
    }
    return nullptr;
  }

  void write(std::string_view key, Value value) {
    std::string name(key);
    values[name] = std::move(value);
    unwritten.insert(name);
    if (readonly) return;
    try {
      commit_unwritten(name);
    } catch (const PrefsError& e) {
      if (!sqlite3_get_autocommit(db->handle())) {
        sqlite3_exec(db->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      }
      report(std::string(e.what()) +
             "; playing on with the value in memory, written again at the next write");
      return;
    }
    unwritten.clear();
    sync();
  }

  // Every value not yet on disk, in one transaction; `key`, the one being written now, first,
  // so a refusal names it.
  void commit_unwritten(const std::string& key) {
    const bool several = unwritten.size() > 1;
    if (several) db->exec("BEGIN IMMEDIATE", "starting a write");
    upsert_one(key, values[key]);
    for (const std::string& other : unwritten) {
      if (other != key) upsert_one(other, values[other]);
    }
    if (several) db->exec("COMMIT", "committing a write");
  }

  void upsert_one(const std::string& key, const Value& v) {
    StatementReset reset(*upsert);
    upsert->bind(1, key).bind(2, std::string_view(kind_name(v.kind)));
    if (v.kind == Kind::Int) upsert->bind(3, static_cast<int>(v.integer));
    if (v.kind == Kind::Float) upsert->bind(3, v.number);
    if (v.kind == Kind::String) upsert->bind(3, std::string_view(v.text));
    upsert->step("writing", key);
  }

  std::string path;
  Report report;
  bool readonly = false;
  std::unique_ptr<SqliteDb> db;
  std::unique_ptr<SqliteStatement> upsert;
  std::unique_ptr<SqliteStatement> all;
  std::unique_ptr<SqliteStatement> version;
  WalWatch watch;
  int seen_version = -1;
  Values values;
  std::set<std::string, std::less<>> unwritten;
};

PrefsStore::PrefsStore(std::string path, Report report)
    : state_(std::make_unique<State>(std::move(path), std::move(report))) {}
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;
PrefsStore::~PrefsStore() = default;

std::string PrefsStore::default_path() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/curbstone/prefs.db";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/curbstone/prefs.db";
  throw PrefsError("$HOME/.local/share/curbstone/prefs.db",
                   "neither XDG_DATA_HOME nor HOME is set");
}

int PrefsStore::get_int(std::string_view key, int def) const {
  const Value* v = state_->readable(key, Kind::Int);
  return v ? static_cast<int>(v->integer) : def;
}

float PrefsStore::get_float(std::string_view key, float def) const {
  const Value* v = state_->readable(key, Kind::Float);
  return v ? static_cast<float>(v->number) : def;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view def) const {
  const Value* v = state_->readable(key, Kind::String);
  return v ? v->text : std::string(def);
}

void PrefsStore::set_int(std::string_view key, int value) {
  state_->write(key, Value{Kind::Int, value, 0, {}});
}

void PrefsStore::set_float(std::string_view key, float value) {
  // SQLite would keep a NaN as NULL, so it could never be read back.
  if (std::isnan(value)) {
    throw PrefsError(path(), "cannot store NaN under key '" + std::string(key) + "'");
  }
  state_->write(key, Value{Kind::Float, 0, value, {}});
}

void PrefsStore::set_string(std::string_view key, std::string_view value) {
  state_->write(key, Value{Kind::String, 0, 0, std::string(value)});
}

bool PrefsStore::has(std::string_view key) const {
  return state_->find(key) != nullptr;
}

bool PrefsStore::read_only() const {
  return state_->readonly;
}

std::vector<PrefsStore::Entry> PrefsStore::dump() const {
  if (state_->db && state_->watch.changed()) state_->sync();
  std::vector<Entry> entries;
  for (const auto& [key, v] : state_->values)
    entries.push_back({key, kind_name(v.kind), v.shown()});
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

const std::string& PrefsStore::path() const {
  return state_->path;
}

}  // namespace curb
