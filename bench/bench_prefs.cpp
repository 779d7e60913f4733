// The preferences store against SQLite driven by hand with the same settings
// (WAL, synchronous=FULL, a prepared UPSERT, one transaction per write), so the
// gap between the two is the store's own cost. The two write in turn in one
// loop, each to a fresh file in its own folder on the real disk, so both see
// the disk as it is at that moment; a scratch store, as the bot plays on, writes
// in the same loop, waiting for no disk. A read is what the game does every frame.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/scratch_folder.h"
#include "engine/prefs/prefs_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The keys a level end writes, cycled so that most writes replace an existing row.
const char* const kKeys[] = {"Earning",       "Time",  "GameOver",   "TotalEarning",
                             "UnlockedLevel", "Level", "NextTarget", "RemaningTime"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite as the store sets it up, with its UPSERT prepared once.
class RawSqlite {
 public:
  explicit RawSqlite(const std::string& file) {
    ready_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
             sqlite3_busy_timeout(db_, 5000) == SQLITE_OK &&
             exec(db_, "PRAGMA journal_mode = WAL") && exec(db_, "PRAGMA synchronous = FULL") &&
             exec(db_,
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                  " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
                  " value NOT NULL)") &&
             sqlite3_prepare_v2(db_,
                                "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                                " ON CONFLICT (key) DO UPDATE SET type = excluded.type,"
                                " value = excluded.value",
                                -1, &upsert_, nullptr) == SQLITE_OK;
  }
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;
  ~RawSqlite() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }

  bool ready() const { return ready_; }
  const char* error() const { return sqlite3_errmsg(db_); }
  bool set_int(const char* key, int value) {
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, value);
    const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    return done;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool ready_ = false;
};

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One iteration is one durable write of each, and one of the scratch store; the
// counters split them.
void BM_PrefsWriteStoreThenRaw(benchmark::State& state) {
  const curb::ScratchFolder store_dir("curb-bench");
  const curb::ScratchFolder raw_dir("curb-bench");
  const curb::ScratchFolder scratch_dir("curb-bench");
  curb::PrefsStore store(store_dir.file("prefs.db"));
  RawSqlite raw(raw_dir.file("prefs.db"));
  curb::PrefsStore scratch(scratch_dir.file("prefs.db"), {}, curb::PrefsStore::Durability::Scratch);
  if (!raw.ready()) return state.SkipWithError(raw.error());
  double store_seconds = 0;
  double raw_seconds = 0;
  double scratch_seconds = 0;
  int i = 0;
  for (auto _ : state) {
    const char* key = kKeys[i % kKeyCount];
    auto start = Clock::now();
    store.set_int(key, i);
    store_seconds += since(start);
    start = Clock::now();
    if (!raw.set_int(key, i)) return state.SkipWithError(raw.error());
    raw_seconds += since(start);
    start = Clock::now();
    scratch.set_int(key, i);
    scratch_seconds += since(start);
    ++i;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["store_write_us"] = store_seconds / n * 1e6;
  state.counters["raw_write_us"] = raw_seconds / n * 1e6;
  state.counters["store_vs_raw"] = store_seconds / raw_seconds;
  state.counters["scratch_write_us"] = scratch_seconds / n * 1e6;
}
// Each write waits for the disk, so the figure that counts is wall-clock time.
BENCHMARK(BM_PrefsWriteStoreThenRaw)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A read of a stored key, as the game's frame hooks make them.
void BM_PrefsStoreRead(benchmark::State& state) {
  const curb::ScratchFolder dir("curb-bench");
  curb::PrefsStore store(dir.file("prefs.db"));
  for (int k = 0; k < kKeyCount; ++k) store.set_int(kKeys[k], k);
  store.set_int("Vehicle", 2);
  for (auto _ : state) benchmark::DoNotOptimize(store.get_int("Vehicle"));
}
BENCHMARK(BM_PrefsStoreRead)->UseRealTime();

}  // namespace
