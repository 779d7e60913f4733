/*
 * Drives PrefsStore into failures and checks what reaches the caller: an exception for a file that
 * cannot be opened as a store or for a NaN, and a line to the callback for a refused write or an
 * unreadable value. Damaged or foreign files are made with raw bytes or with plain SQLite
 * connections beside the store. The tests then compare messages, in-memory values and file
 * contents, since a failure must neither alter a rejected file nor lose what the program wrote.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

namespace curb {
namespace {

// Runs SQL on the file through a connection of its own, as another program would.
void raw_exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message, so it is released here; on success it is null and freeing that
  // does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The PrefsError message a call throws, or nothing when it does not throw one.
std::optional<std::string> prefs_error(const std::function<void()>& call) {
  // Only PrefsError is turned into a message; an exception of another type passes through and
  // fails the test.
  try {
    call();
  } catch (const PrefsError& e) {
    return e.what();
  }
  return std::nullopt;
}

class PrefsErrorsTest : public testing::TempDirTest {
 protected:
  // A store file holding a few values, closed so that everything is in the file itself.
  std::string make_store(const std::string& name) const {
    std::string path = file(name);
    PrefsStore store(path);
    // 200 values of 40 characters are 8000 bytes before keys and types, so the table needs more
    // than one 4096-byte page, which the damage cases rely on.
    for (int i = 0; i < 200; ++i) store.set_string("key" + std::to_string(i), std::string(40, 'v'));
    return path;
  }
};

TEST_F(PrefsErrorsTest, FileThatCannotServeAsAStoreIsReportedAndLeftUntouched) {
  struct Case {
    const char* what;
    std::function<std::string()> make;  // returns the store path to open
    std::string checked;                // the file whose bytes must not change ("" for none)
    const char* cause;
  };
  const Case cases[] = {
      {"directory under a regular file",
       [this] {
         testing::write_bytes(file("afile"), "just a file\n");
         return file("afile/prefs.db");
       },
       "afile", "cannot create directory"},
      {"path is a directory",
       [this] {
         std::filesystem::create_directory(file("adir"));
         return file("adir");
       },
       "", "cannot open"},
      {"text file",
       [this] {
         // The 5000 characters cover the 100 bytes where SQLite expects its header, so there is
         // content to reject rather than a short file.
         testing::write_bytes(file("notes.db"),
                              std::string(5000, 'x') + "\nthese are not preferences\n");
         return file("notes.db");
       },
       "notes.db", "file is not a database"},
      {"damaged table page",
       [this] {
         std::string path = make_store("damaged.db");
         std::string bytes = testing::read_bytes(path);
         EXPECT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 8191 only. The first page keeps its valid header, so the file
         // is still recognised as a database and the damage shows up later, in the table's
         // content.
         bytes.replace(4096, 4096, std::string(4096, '\xA5'));
         testing::write_bytes(path, bytes);
         return path;
       },
       "damaged.db", "corrupt"},
      {"truncated store",
       [this] {
         std::string path = make_store("short.db");
         const std::string bytes = testing::read_bytes(path);
         // Cuts off the last 4096 bytes while the header still records the old page count.
         testing::write_bytes(path, bytes.substr(0, bytes.size() - 4096));
         return path;
       },
       "short.db", "malformed"},
      {"link to a device",
       [this] {
         std::filesystem::create_symlink("/dev/null", file("null.db"));
         return file("null.db");
       },
       "", "not a regular file (it leads to '/dev/null')"},
      {"another program's database",
       [this] {
         raw_exec(file("scores.db"),
                  "CREATE TABLE scores (name TEXT, points INTEGER);"
                  "INSERT INTO scores VALUES ('ace', 9000);");
         return file("scores.db");
       },
       "scores.db", "not a preferences store"},
      {"prefs table of another shape",
       [this] {
         raw_exec(file("other.db"), "CREATE TABLE prefs (id INTEGER PRIMARY KEY, blob BLOB);");
         return file("other.db");
       },
       "other.db", "not a preferences store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.make();
    // Cases without a file to compare keep this empty, which skips both the reading and the
    // comparison at the end.
    const std::string checked = c.checked.empty() ? "" : file(c.checked);
    const std::string before = checked.empty() ? "" : testing::read_bytes(checked);

    const std::optional<std::string> message = prefs_error([&] { PrefsStore store(path); });

    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find(path), std::string::npos) << *message;
    EXPECT_NE(message->find(c.cause), std::string::npos) << *message;
    if (!checked.empty()) {
      EXPECT_EQ(testing::read_bytes(checked), before);
    }
  }
}

TEST_F(PrefsErrorsTest, EmptyFileNameIsRefused) {
  const std::optional<std::string> message = prefs_error([] { PrefsStore store(""); });
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("no file name"), std::string::npos) << *message;
}

TEST_F(PrefsErrorsTest, NanIsRefusedAndThePreviousValueStays) {
  const float nans[] = {std::numeric_limits<float>::quiet_NaN(),
                        -std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::signaling_NaN()};
  const std::string path = file("prefs.db");
  PrefsStore store(path);
  store.set_float("RemaningTime", 1.5f);
  for (float nan : nans) {
    // One key already holds 1.5 and the other was never written, so a refusal must neither
    // overwrite a value nor create a key.
    for (const char* key : {"RemaningTime", "Unwritten"}) {
      SCOPED_TRACE(key);
      const auto message = prefs_error([&] { store.set_float(key, nan); });
      ASSERT_TRUE(message.has_value());
      EXPECT_NE(message->find(path), std::string::npos) << *message;
      EXPECT_NE(message->find("NaN"), std::string::npos) << *message;
    }
  }
  EXPECT_EQ(store.get_float("RemaningTime"), 1.5f);
  EXPECT_FALSE(store.has("Unwritten"));
}

TEST_F(PrefsErrorsTest, ARefusedWriteIsOneLineTheValueStaysInMemoryAndIsWrittenNextTime) {
  const std::string path = file("prefs.db");
  std::vector<std::string> lines;
  PrefsStore store(path, [&](const std::string& line) { lines.push_back(line); });
  store.set_int("Level", 3);
  // Another program guards the key; the store's statement meets the refusal mid-write.
  raw_exec(path,
           "CREATE TRIGGER guard BEFORE UPDATE ON prefs WHEN old.key = 'Level'"
           " BEGIN SELECT RAISE(ABORT, 'level is guarded'); END;");

  // All three setters hit the same guarded row, which set_int created above, so each one is an
  // update and trips the trigger.
  const std::function<void()> writes[] = {
      [&] { store.set_int("Level", 4); },
      [&] { store.set_float("Level", 4.0f); },
      [&] { store.set_string("Level", "4"); },
  };
  for (const auto& write : writes) {
    lines.clear();
    // A refused write must not throw; it is reported through the callback alone.
    EXPECT_FALSE(prefs_error(write).has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("key 'Level'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("level is guarded"), std::string::npos) << lines[0];
    EXPECT_TRUE(store.has("Level"));
  }
  // The game reads what it wrote; the file still holds what it had.
  EXPECT_EQ(store.get_string("Level"), "4");
  EXPECT_EQ(PrefsStore(path).get_int("Level"), 3);

  // Once the file takes writes again, the next write carries the one that failed.
  raw_exec(path, "DROP TRIGGER guard;");
  lines.clear();
  store.set_int("Earning", 150);
  EXPECT_TRUE(lines.empty());
  PrefsStore reopened(path);
  // The last refused write was the string, so that is the type that reaches the file.
  EXPECT_EQ(reopened.get_string("Level"), "4");
  EXPECT_EQ(reopened.get_int("Earning"), 150);
}

TEST_F(PrefsErrorsTest, AStoredValueOutsideItsTypeReadsTheDefaultWithOneLine) {
  const std::string path = file("prefs.db");
  // The temporary store creates the table and is closed at the end of the statement, before the
  // other connection inserts rows.
  PrefsStore(path).set_int("Level", 1);
  // 4294967297 is 2^32 + 1, past the range of int, and 1e300 is past float's maximum of about
  // 3.4e38; the other two rows hold text where a number belongs.
  raw_exec(path,
           "INSERT INTO prefs VALUES ('Vehicle', 'int', 4294967297),"
           " ('TotalEarning', 'int', 'lots'), ('RemaningTime', 'float', 1e300),"
           " ('Time', 'float', 'nan');");
  std::vector<std::string> lines;
  PrefsStore store(path, [&](const std::string& line) { lines.push_back(line); });
  // Twelve reads give four lines, so a bad value is reported once per key and not on each read.
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(store.get_int("Vehicle", 1), 1);
    EXPECT_EQ(store.get_int("TotalEarning"), 0);
    EXPECT_EQ(store.get_float("RemaningTime", 2.5f), 2.5f);
    EXPECT_EQ(store.get_float("Time"), 0.0f);
  }
  ASSERT_EQ(lines.size(), 4u);
  const char* keys[] = {"'Vehicle'", "'TotalEarning'", "'RemaningTime'", "'Time'"};
  // Lines arrive in the order the keys were first read.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NE(lines[i].find(path), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(keys[i]), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("reading its default"), std::string::npos) << lines[i];
  }
  // A fresh write makes the key sound again.
  store.set_int("Vehicle", 2);
  EXPECT_EQ(store.get_int("Vehicle"), 2);
}

}  // namespace
}  // namespace curb
