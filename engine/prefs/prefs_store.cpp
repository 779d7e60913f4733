#include "engine/prefs/prefs_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/prefs/sqlite_db.h"

namespace curb {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL)";
constexpr const char* kLookup = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDump = "SELECT key, type, value FROM prefs ORDER BY key";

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

void use_wal(const SqliteDb& db) {
  SqliteStatement mode(db, "PRAGMA journal_mode = WAL", "switching to the write-ahead log");
  mode.step("switching to the write-ahead log");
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

SqliteDb open_store(std::string path) {
  if (path.empty()) throw PrefsError(path, "no file name given");
  make_parent_directories(path);
  SqliteDb db(std::move(path));
  // A second process writing at the same moment is waited for, not reported as a failure.
  sqlite3_busy_timeout(db.handle(), 5000);
  if (sqlite3_db_readonly(db.handle(), "main") == 1) {
    throw PrefsError(db.path(), "file is read-only");
  }
  check_integrity(db);
  if (!is_empty(db)) check_prefs_table(db);
  use_wal(db);
  db.exec("PRAGMA synchronous = FULL");
  db.exec(kCreateTable);
  return db;
}

std::string float_text(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

std::string value_text(const SqliteStatement& row, std::string_view type) {
  if (type == "int") return std::to_string(row.column_int(2));
  if (type == "float") return float_text(static_cast<float>(row.column_double(2)));
  return std::string(row.column_text(2));
}

}  // namespace

struct PrefsStore::State {
  explicit State(std::string path)
      : db(open_store(std::move(path))),
        lookup(db, kLookup, "preparing to read"),
        upsert(db, kUpsert, "preparing to write"),
        dump(db, kDump, "preparing to list the keys") {}

  // Leaves the lookup on the key's row when the key holds a value of the given type.
  bool find(std::string_view key, std::string_view type) {
    lookup.bind(1, key);
    return lookup.step("reading", key) && lookup.column_text(0) == type;
  }

  template <typename Value>
  void write(std::string_view key, std::string_view type, Value value) {
    StatementReset reset(upsert);
    upsert.bind(1, key).bind(2, type).bind(3, value);
    upsert.step("writing", key);
  }

  SqliteDb db;
  SqliteStatement lookup;
  SqliteStatement upsert;
  SqliteStatement dump;
};

PrefsStore::PrefsStore(std::string path) : state_(std::make_unique<State>(std::move(path))) {}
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
  StatementReset reset(state_->lookup);
  return state_->find(key, "int") ? state_->lookup.column_int(1) : def;
}

float PrefsStore::get_float(std::string_view key, float def) const {
  StatementReset reset(state_->lookup);
  return state_->find(key, "float") ? static_cast<float>(state_->lookup.column_double(1)) : def;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view def) const {
  StatementReset reset(state_->lookup);
  return std::string(state_->find(key, "string") ? state_->lookup.column_text(1) : def);
}

void PrefsStore::set_int(std::string_view key, int value) {
  state_->write(key, "int", value);
}

void PrefsStore::set_float(std::string_view key, float value) {
  // SQLite would keep a NaN as NULL, so it could never be read back.
  if (std::isnan(value)) {
    throw PrefsError(path(), "cannot store NaN under key '" + std::string(key) + "'");
  }
  state_->write(key, "float", static_cast<double>(value));
}

void PrefsStore::set_string(std::string_view key, std::string_view value) {
  state_->write(key, "string", value);
}

bool PrefsStore::has(std::string_view key) const {
  StatementReset reset(state_->lookup);
  state_->lookup.bind(1, key);
  return state_->lookup.step("reading", key);
}

std::vector<PrefsStore::Entry> PrefsStore::dump() const {
  SqliteStatement& rows = state_->dump;
  StatementReset reset(rows);
  std::vector<Entry> entries;
  while (rows.step("listing the keys")) {
    Entry entry{std::string(rows.column_text(0)), std::string(rows.column_text(1)), {}};
    entry.value = value_text(rows, entry.type);
    entries.push_back(std::move(entry));
  }
  return entries;
}

const std::string& PrefsStore::path() const {
  return state_->db.path();
}

}  // namespace curb
