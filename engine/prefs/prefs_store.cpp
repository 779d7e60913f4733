#include "engine/prefs/prefs_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/prefs/commit_watch.h"
#include "engine/prefs/prefs_checks.h"
#include "engine/prefs/prefs_value.h"
#include "engine/prefs/sqlite_db.h"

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

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Values = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

}  // namespace

struct PrefsStore::State {
  State(std::string file, Report to, Durability kept)
      : path(std::move(file)), report(std::move(to)), durability(kept) {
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
    if (durability == Durability::Durable) {
      db->exec("PRAGMA synchronous = FULL", "asking for durable writes");
    } else {
      db->exec("PRAGMA synchronous = OFF", "asking for writes that wait for no disk");
    }
    db->exec(kCreateTable, "creating the table of preferences");
    upsert = std::make_unique<SqliteStatement>(*db, kUpsert, "preparing to write");
    all = std::make_unique<SqliteStatement>(*db, kAll, "preparing to read");
    version = std::make_unique<SqliteStatement>(*db, "PRAGMA data_version", "preparing to read");
    watch = CommitWatch(db->handle());
    sync();
    return true;
  }

  // What the file holds, read once; nothing is written and nothing more is read.
  void open_read_only(const std::string& why) {
    readonly = true;
    refusal = "opened read-only (" + why + ")";
    watch = CommitWatch();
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
    report("preferences store '" + path + "': " + refusal +
           ": progress made in this run is kept only until the game ends");
  }

  // Brings the values in memory up to what the file holds. The connection's own count of other
  // connections' commits says whether there is anything to read. Nothing else may open the store's
  // files while it is open: closing any other descriptor of them would drop the locks SQLite
  // holds, and the next process to open the store would rebuild the index under this one. The
  // log index's header is taken first, so a commit after it shows as a change at the next read.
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

  // The value of `key`, current with every commit to the file; null when absent. While the log
  // index's header stands still nobody has committed, and SQLite need not be asked.
  const PrefValue* find(std::string_view key) {
    if (db && watch.changed()) sync();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  // The value of `key` when it holds `kind` and can be read as it; reports a value out of range.
  const PrefValue* readable(std::string_view key, PrefKind kind) {
    const PrefValue* v = find(key);
    if (!v || v->kind != kind) return nullptr;
    if (!v->out_of_range) return v;
    if (!v->reported) {
      report("preferences store '" + path + "': key '" + std::string(key) + "' holds " +
             v->shown() + ", outside the range of a " + kind_name(kind) +
             "; reading its default instead");
      const_cast<PrefValue*>(v)->reported = true;
    }
    return nullptr;
  }

  void write(std::string_view key, PrefValue value) {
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
      refusal = e.cause();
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
    const std::string of_key = " of key '" + key + "'";
    if (several) db->exec("BEGIN IMMEDIATE", "starting the write" + of_key);
    upsert_one(key, values[key]);
    for (const std::string& other : unwritten) {
      if (other != key) upsert_one(other, values[other]);
    }
    if (several) db->exec("COMMIT", "committing the write" + of_key);
  }

  void upsert_one(const std::string& key, const PrefValue& v) {
    StatementReset reset(*upsert);
    upsert->bind(1, key).bind(2, std::string_view(kind_name(v.kind)));
    if (v.kind == PrefKind::Int) upsert->bind(3, static_cast<int>(v.integer));
    if (v.kind == PrefKind::Float) upsert->bind(3, v.number);
    if (v.kind == PrefKind::String) upsert->bind(3, std::string_view(v.text));
    upsert->step("writing", key);
  }

  std::string path;
  Report report;
  Durability durability;
  bool readonly = false;
  std::unique_ptr<SqliteDb> db;
  std::unique_ptr<SqliteStatement> upsert;
  std::unique_ptr<SqliteStatement> all;
  std::unique_ptr<SqliteStatement> version;
  // Reads the connection's own mapping: cleared whenever the connection is.
  CommitWatch watch;
  int seen_version = -1;
  Values values;
  std::set<std::string, std::less<>> unwritten;
  // Why the values in `unwritten` are not on disk.
  std::string refusal;
};

PrefsStore::PrefsStore(std::string path, Report report, Durability durability)
    : state_(std::make_unique<State>(std::move(path), std::move(report), durability)) {}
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
  const PrefValue* v = state_->readable(key, PrefKind::Int);
  return v ? static_cast<int>(v->integer) : def;
}

float PrefsStore::get_float(std::string_view key, float def) const {
  const PrefValue* v = state_->readable(key, PrefKind::Float);
  return v ? static_cast<float>(v->number) : def;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view def) const {
  const PrefValue* v = state_->readable(key, PrefKind::String);
  return v ? v->text : std::string(def);
}

void PrefsStore::set_int(std::string_view key, int value) {
  state_->write(key, PrefValue{PrefKind::Int, value, 0, {}});
}

void PrefsStore::set_float(std::string_view key, float value) {
  // SQLite would keep a NaN as NULL, so it could never be read back.
  if (std::isnan(value)) {
    throw PrefsError(path(), "cannot store NaN under key '" + std::string(key) + "'");
  }
  state_->write(key, PrefValue{PrefKind::Float, 0, value, {}});
}

void PrefsStore::set_string(std::string_view key, std::string_view value) {
  state_->write(key, PrefValue{PrefKind::String, 0, 0, std::string(value)});
}

bool PrefsStore::has(std::string_view key) const {
  return state_->find(key) != nullptr;
}

std::string PrefsStore::unwritten_cause(std::string_view key) const {
  return state_->unwritten.count(key) != 0 ? state_->refusal : std::string();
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
