/*
 * Checks what PrefsStore keeps and gives back: values of three types, defaults, key order, exact
 * texts and floats, and the state of the SQLite file behind it. Most tests write through one store
 * and read through the same one, a reopened one or a second one on the same file. Where the file
 * itself matters, a plain SQLite connection reads or changes the prefs table directly. Every test
 * has its own temporary directory, so no keys carry over between them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/temp_dir.h"

namespace curb {

// Found by GoogleTest through the entry's namespace, so failures show entries readably.
void PrintTo(const PrefsStore::Entry& e, std::ostream* os) {
  *os << "{" << e.key << ", " << e.type << ", " << e.value << "}";
}

namespace {

using Entry = PrefsStore::Entry;

class PrefsValuesTest : public testing::TempDirTest {
 protected:
  std::string db() const { return file("prefs.db"); }
};

// A scratch store waits for no disk, but its writes reach the file all the same.
TEST_F(PrefsValuesTest, ReopenedStoreKeepsEveryValue) {
  for (const auto durability : {PrefsStore::Durability::Durable, PrefsStore::Durability::Scratch}) {
    SCOPED_TRACE(durability == PrefsStore::Durability::Durable ? "durable" : "scratch");
    // Each durability gets its own file, so the second round cannot pass on values left by the
    // first.
    const std::string path =
        file(durability == PrefsStore::Durability::Durable ? "durable.db" : "scratch.db");
    {
      // Closed at the end of the block, so the checks below can only be met from the file.
      PrefsStore store(path, {}, durability);
      store.set_int("UnlockedLevel", 4);
      store.set_float("RemaningTime", 12.5f);
      store.set_string("GameOver", "LevelComplete");
    }
    PrefsStore store(path);
    EXPECT_EQ(store.get_int("UnlockedLevel"), 4);
    EXPECT_EQ(store.get_float("RemaningTime"), 12.5f);
    EXPECT_EQ(store.get_string("GameOver"), "LevelComplete");
    EXPECT_EQ(store.dump(), (std::vector<Entry>{{"GameOver", "string", "LevelComplete"},
                                                {"RemaningTime", "float", "12.5"},
                                                {"UnlockedLevel", "int", "4"}}));
  }
}

TEST_F(PrefsValuesTest, AbsentKeysReadZeroEmptyOrTheCallersDefault) {
  PrefsStore store(db());
  store.set_int("Level", 3);  // a neighbouring key must not leak into absent ones

  EXPECT_FALSE(store.has("ShowRateDialog"));
  EXPECT_EQ(store.get_int("ShowRateDialog"), 0);
  EXPECT_EQ(store.get_int("ShowRateDialog", 1), 1);
  EXPECT_EQ(store.get_float("RemaningTime"), 0.0f);
  EXPECT_EQ(store.get_float("RemaningTime", 30.0f), 30.0f);
  EXPECT_EQ(store.get_string("GameOver"), "");
  EXPECT_EQ(store.get_string("GameOver", "none"), "none");
  // Level exists and is a prefix of Level1, so keys have to match as a whole.
  EXPECT_EQ(store.get_int("Level1"), 0);
  EXPECT_TRUE(store.has("Level"));
}

TEST_F(PrefsValuesTest, ReadingAnotherTypeThanTheKeyHoldsGivesTheDefault) {
  struct Case {
    const char* what;
    void (*write)(PrefsStore&);
    const char* type;
  };
  const Case cases[] = {
      {"int", [](PrefsStore& s) { s.set_int("k", 7); }, "int"},
      {"float", [](PrefsStore& s) { s.set_float("k", 7.0f); }, "float"},
      {"string", [](PrefsStore& s) { s.set_string("k", "7"); }, "string"},
  };
  // One store and one key serve all rows, so the second and third writes each replace a value of
  // another type.
  PrefsStore store(db());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write(store);
    EXPECT_TRUE(store.has("k"));
    const std::string type = c.type;
    // No conversion takes place: after set_float("k", 7.0f), get_int gives the default -1 and not
    // 7, and the text "7" does not read as a number either.
    EXPECT_EQ(store.get_int("k", -1), type == "int" ? 7 : -1);
    EXPECT_EQ(store.get_float("k", -1.0f), type == "float" ? 7.0f : -1.0f);
    EXPECT_EQ(store.get_string("k", "def"), type == "string" ? "7" : "def");
    ASSERT_EQ(store.dump().size(), 1u) << "a write of another type replaces the key";
    EXPECT_EQ(store.dump()[0].type, type);
  }
}

TEST_F(PrefsValuesTest, IntsAndFloatsRoundTripExactly) {
  const int ints[] = {0, -1, 150, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const float floats[] = {0.1f,
                          59.7f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    PrefsStore store(db());
    for (int i : ints) store.set_int("i" + std::to_string(i), i);
    // The key is made from the float's bits because std::to_string prints six decimals: min() and
    // denorm_min() would both become 0.000000 and share a key.
    for (float f : floats) store.set_float("f" + std::to_string(std::bit_cast<uint32_t>(f)), f);
  }
  PrefsStore store(db());
  for (int i : ints) EXPECT_EQ(store.get_int("i" + std::to_string(i)), i);
  for (float f : floats) {
    // The default 99 is not among the values, so a lost key cannot pass for a stored one.
    const float back = store.get_float("f" + std::to_string(std::bit_cast<uint32_t>(f)), 99.0f);
    // Compares bits because -0.0f == 0.0f holds, and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f))
        << f << " read as " << back;
  }
}

TEST_F(PrefsValuesTest, DumpIsSortedByKeyAndGivesFloatsInShortestExactForm) {
  // The keys are written out of order, so the sorted result cannot come from the order of
  // insertion. 0.1f has to appear as 0.1, the shortest text that reads back as the same float, not
  // as 0.10000000149.
  PrefsStore store(db());
  store.set_string("b", "two words");
  store.set_float("a2", 0.1f);
  store.set_int("c", -3);
  store.set_float("a1", 59.7f);
  store.set_float("a3", -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.dump(), (std::vector<Entry>{{"a1", "float", "59.7"},
                                              {"a2", "float", "0.1"},
                                              {"a3", "float", "-inf"},
                                              {"b", "string", "two words"},
                                              {"c", "int", "-3"}}));
}

TEST_F(PrefsValuesTest, KeysAndTextsAreStoredVerbatim) {
  using namespace std::string_literals;
  // Each would change the statement if it were ever pasted into SQL, or is easy to mangle.
  const std::string texts[] = {
      "it's",
      "\"quoted\"",
      "'; DROP TABLE prefs; --",
      "x'); DELETE FROM prefs WHERE ('1'='1",
      "%",
      "_",
      "?1",
      "Vehicle1 ",
      "ключ",
      "nul\0inside"s,
      "",
  };
  PrefsStore store(db());
  store.set_int("Level", 5);
  // Each text is used both as key and as value, so both ways into the statement are covered. The
  // one with a NUL inside is a std::string literal with its full length; as a plain C string it
  // would end at "nul".
  for (const std::string& text : texts) store.set_string(text, text);

  std::vector<std::string> keys;
  for (const Entry& e : store.dump()) keys.push_back(e.key);
  std::vector<std::string> expected(std::begin(texts), std::end(texts));
  expected.push_back("Level");
  // std::string compares byte by byte as unsigned values, so dump has to use the same order: the
  // empty key comes first and the Cyrillic one last.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
  // The default differs from every text, so the empty value is told apart from a missing key.
  for (const std::string& text : texts) EXPECT_EQ(store.get_string(text, "absent"), text);
  // Level survives only if the texts that look like SQL were never run as SQL.
  EXPECT_EQ(store.get_int("Level"), 5);
}

TEST_F(PrefsValuesTest, EmptyViewsAreEmptyTextsNotMissingOnes) {
  PrefsStore store(db());
  // A default string_view has a null data pointer, and SQLite binds a null text pointer as NULL.
  // The store has to turn it into an empty text for the key to be found again.
  store.set_string(std::string_view{}, std::string_view{});
  EXPECT_TRUE(store.has(""));
  EXPECT_EQ(store.get_string("", "absent"), "");
}

TEST_F(PrefsValuesTest, SecondStoreOnTheSameFileSeesWritesAtOnce) {
  // Both stores stay open throughout and write in turn, so neither may keep answering from a value
  // it read or wrote earlier.
  PrefsStore first(db(), {}, PrefsStore::Durability::Scratch);
  PrefsStore second(db());
  first.set_int("TotalEarning", 150);
  EXPECT_EQ(second.get_int("TotalEarning"), 150);
  second.set_int("TotalEarning", 750);
  second.set_string("GameOver", "Crash");
  EXPECT_EQ(first.get_int("TotalEarning"), 750);
  EXPECT_EQ(first.get_string("GameOver"), "Crash");
}

TEST_F(PrefsValuesTest, AWriteByAnotherProgramIsSeenByTheNextRead) {
  PrefsStore store(db());
  store.set_int("UnlockedLevel", 2);
  // Read once before the outside change, so that a value remembered from this read would show up
  // as a stale 2 below.
  EXPECT_EQ(store.get_int("UnlockedLevel"), 2);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // The statements rely on the table's layout of key, type and value in that order; a change to
  // the schema has to be followed here.
  ASSERT_EQ(sqlite3_exec(other,
                         "UPDATE prefs SET value = 7 WHERE key = 'UnlockedLevel';"
                         "INSERT INTO prefs VALUES ('GameOver', 'string', 'Crash');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(store.get_int("UnlockedLevel"), 7);
  EXPECT_EQ(store.get_string("GameOver"), "Crash");
  sqlite3_close(other);
}

TEST_F(PrefsValuesTest, FileIsInWalModeAndAnotherConnectionReadsTheWrite) {
  PrefsStore store(db());
  store.set_int("Earning", 600);

  sqlite3* raw = nullptr;
  // Opened while the store is still open, so the write must be visible without the store closing
  // first.
  ASSERT_EQ(sqlite3_open_v2(db().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw,
                               "SELECT (SELECT value FROM prefs WHERE key = 'Earning'),"
                               " journal_mode FROM pragma_journal_mode",
                               -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 600);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), "wal");
  // The statement goes before the connection, because sqlite3_close refuses to close while a
  // statement is still open.
  sqlite3_finalize(q);
  sqlite3_close(raw);
}

TEST_F(PrefsValuesTest, MissingDirectoriesAreCreated) {
  // SQLite creates a missing file but not missing folders, so the store has to make all three
  // levels itself.
  const std::string path = file("a/b/c/prefs.db");
  PrefsStore store(path);
  store.set_int("Vehicle1", 1);
  EXPECT_EQ(store.path(), path);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(PrefsValuesTest, MovedStoreKeepsItsFile) {
  PrefsStore first(db());
  first.set_int("Vehicle", 2);
  PrefsStore second = std::move(first);
  second.set_int("texture", 1);
  EXPECT_EQ(second.path(), db());
  EXPECT_EQ(second.get_int("Vehicle"), 2);
  // A third store reads the file while the second is still open, which shows that the write made
  // after the move reached the same file.
  EXPECT_EQ(PrefsStore(db()).get_int("texture"), 1);
}

}  // namespace
}  // namespace curb
