#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace curb {

// One connection to a preferences file. Every failure is thrown as a PrefsError naming the file,
// with SQLite's own explanation as the cause.
class SqliteDb {
 public:
  enum class Mode {
    ReadWrite,  // creating the file when missing
    ReadOnly,
    // Read-only from the main file alone, for a folder where no log index can be made; only
    // sound when there is no write-ahead log beside the file.
    Immutable,
  };

  // Opens the file. A name is always taken as a file name, never as an SQLite URI.
  explicit SqliteDb(std::string path, Mode mode = Mode::ReadWrite);

  sqlite3* handle() const { return db_.get(); }
  const std::string& path() const { return path_; }

  // Runs SQL that takes no parameters and returns no rows we need (settings, schema); `doing`
  // says what it is for in a failure.
  void exec(const char* sql, std::string_view doing) const;

  // Throws SQLite's last error; `system_error` is the errno seen right after the failed call,
  // which SQLite itself does not always keep.
  [[noreturn]] void fail(std::string_view doing, int system_error = 0) const;

 private:
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };

  std::string path_;
  std::unique_ptr<sqlite3, Close> db_;
};

// A statement prepared once and bound afresh for every use; values only ever reach SQLite as
// bound parameters.
class SqliteStatement {
 public:
  // Preparing reads the file's schema, so it can fail on a damaged file; `doing` says what the
  // statement is for in that message.
  SqliteStatement(const SqliteDb& db, const char* sql, std::string_view doing);

  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, int value);
  SqliteStatement& bind(int index, double value);

  // True while a row is ready; false once the statement has run to its end. A failure names
  // what was being done, and the key concerned if there is one.
  bool step(std::string_view doing, std::optional<std::string_view> key = std::nullopt);

  sqlite3_stmt* handle() const { return stmt_.get(); }
  int column_int(int column) const { return sqlite3_column_int(stmt_.get(), column); }
  double column_double(int column) const { return sqlite3_column_double(stmt_.get(), column); }
  std::string_view column_text(int column) const;

  // Rewinds and drops the bindings, ending any read or write the statement still holds.
  void reset() noexcept;

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
  };

  void check_bind(int rc) const;

  const SqliteDb& db_;
  std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

// Resets a statement when the call that used it returns or throws, so a failed step never
// leaves a lock on the file.
class StatementReset {
 public:
  explicit StatementReset(SqliteStatement& stmt) : stmt_(stmt) {}
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;
  ~StatementReset() { stmt_.reset(); }

 private:
  SqliteStatement& stmt_;
};

}  // namespace curb
