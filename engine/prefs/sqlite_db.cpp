#include "engine/prefs/sqlite_db.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/prefs/prefs_error.h"

namespace curb {

namespace {

// "file:" followed by the name with every byte a URI could misread escaped.
std::string immutable_uri(const std::string& name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// SQLite's own words for a failed system call say little ("disk I/O error"); the system's say
// why ("No space left on device").
std::string with_system_cause(sqlite3* db, std::string message, int seen) {
  const int primary = sqlite3_errcode(db) & 0xff;
  const int error = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : seen;
  if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && error != 0) {
    message += " (" + std::generic_category().message(error) + ")";
  }
  return message;
}

}  // namespace

SqliteDb::SqliteDb(std::string path, Mode mode) : path_(std::move(path)) {
  // This SQLite reads names starting with "file:" as URIs; an absolute name never does.
  const std::string name = std::filesystem::absolute(path_).string();
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  switch (mode) {
    case Mode::ReadWrite:
      rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      break;
    case Mode::ReadOnly:
      rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      break;
    case Mode::Immutable:
      rc = sqlite3_open_v2(immutable_uri(name).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
      break;
  }
  db_.reset(db);
  if (rc == SQLITE_OK) return;
  if (!db) throw PrefsError(path_, std::string("cannot open: ") + sqlite3_errstr(rc));
  const std::string why = std::generic_category().message(sqlite3_system_errno(db));
  throw PrefsError(path_, std::string("cannot open: ") + sqlite3_errmsg(db) + " (" + why + ")");
}

void SqliteDb::exec(const char* sql, std::string_view doing) const {
  errno = 0;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(doing, errno);
}

void SqliteDb::fail(std::string_view doing, int system_error) const {
  throw PrefsError(
      path_, with_system_cause(db_.get(), std::string(doing) + ": " + sqlite3_errmsg(db_.get()),
                               system_error));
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
  errno = 0;
  const int rc = sqlite3_step(stmt_.get());
  const int system_error = errno;
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  if (!key) db_.fail(doing, system_error);
  db_.fail(std::string(doing) + " key '" + std::string(*key) + "'", system_error);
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
