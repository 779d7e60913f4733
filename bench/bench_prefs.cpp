// Durable writes per second: the preferences store against SQLite driven by hand with the same
// settings (WAL, synchronous=FULL, a prepared UPSERT, one transaction per write), so the gap
// between the two is the store's own cost. Both write to a fresh file on the real disk.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace {

// The keys a level end writes, cycled so that most writes replace an existing row.
const char* const kKeys[] = {"Earning",       "Time",  "GameOver",   "TotalEarning",
                             "UnlockedLevel", "Level", "NextTarget", "RemaningTime"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "curb-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  ~BenchDir() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  bool ok() const { return !dir_.empty(); }
  std::string file() const { return (dir_ / "prefs.db").string(); }

 private:
  std::filesystem::path dir_;
};

void BM_PrefsStoreSetInt(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("no temporary directory");
  curb::PrefsStore store(dir.file());
  int i = 0;
  for (auto _ : state) {
    store.set_int(kKeys[i % kKeyCount], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_RawSqliteUpsert(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("no temporary directory");
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  const bool ready =
      sqlite3_open(dir.file().c_str(), &db) == SQLITE_OK &&
      sqlite3_busy_timeout(db, 5000) == SQLITE_OK && exec(db, "PRAGMA journal_mode = WAL") &&
      exec(db, "PRAGMA synchronous = FULL") &&
      exec(db,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
           " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value NOT NULL)") &&
      sqlite3_prepare_v2(db,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                         " ON CONFLICT (key) DO UPDATE SET type = excluded.type,"
                         " value = excluded.value",
                         -1, &upsert, nullptr) == SQLITE_OK;
  if (!ready) state.SkipWithError(sqlite3_errmsg(db));
  int i = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, kKeys[i % kKeyCount], -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, i);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
    sqlite3_reset(upsert);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

// Each write waits for the disk, so the figure that counts is wall-clock time.
BENCHMARK(BM_PrefsStoreSetInt)->UseRealTime();
BENCHMARK(BM_RawSqliteUpsert)->UseRealTime();

}  // namespace
