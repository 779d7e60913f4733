#include "engine/prefs/sqlite_db.h"

#include <filesystem>
#include <system_error>

#include "engine/prefs/prefs_error.h"

namespace curb {

SqliteDb::SqliteDb(std::string path) : path_(std::move(path)) {
  // This SQLite reads names starting with "file:" as URIs; an absolute name never does.
  const std::string name = std::filesystem::absolute(path_).string();
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(db);
  if (rc == SQLITE_OK) return;
  if (!db) throw PrefsError(path_, std::string("cannot open: ") + sqlite3_errstr(rc));
  // SQLite's own words say little here ("unable to open database file"); the system's say why.
  const std::string why = std::generic_category().message(sqlite3_system_errno(db));
  throw PrefsError(path_, std::string("cannot open: ") + sqlite3_errmsg(db) + " (" + why + ")");
}

void SqliteDb::exec(const char* sql) const {
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(std::string("running ") + sql);
  }
}

void SqliteDb::fail(std::string_view doing) const {
  throw PrefsError(path_, std::string(doing) + ": " + sqlite3_errmsg(db_.get()));
}

SqliteStatement::SqliteStatement(const SqliteDb& db, const char* sql, std::string_view doing)
    : db_(db) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &stmt, nullptr);
  stmt_.reset(stmt);
  if (rc != SQLITE_OK) db.fail(doing);
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  // An empty view may carry no pointer, which SQLite would store as NULL instead of "".
  const char* data = text.data() ? text.data() : "";
  check_bind(
      sqlite3_bind_text64(stmt_.get(), index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, int value) {
  check_bind(sqlite3_bind_int(stmt_.get(), index, value));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  check_bind(sqlite3_bind_double(stmt_.get(), index, value));
  return *this;
}

bool SqliteStatement::step(std::string_view doing, std::optional<std::string_view> key) {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  if (!key) db_.fail(doing);
  db_.fail(std::string(doing) + " key '" + std::string(*key) + "'");
}

std::string_view SqliteStatement::column_text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), column))};
}

void SqliteStatement::reset() noexcept {
  sqlite3_reset(stmt_.get());
  // The bound texts are the caller's views (bound without a copy); drop them with the call.
  sqlite3_clear_bindings(stmt_.get());
}

void SqliteStatement::check_bind(int rc) const {
  if (rc != SQLITE_OK) db_.fail("binding a value");
}

}  // namespace curb
