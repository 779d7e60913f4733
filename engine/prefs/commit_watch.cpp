#include "engine/prefs/commit_watch.h"

namespace curb {
namespace {

// The size of one region of the log index, as SQLite maps it.
constexpr int kIndexRegion = 32768;

}  // namespace

CommitWatch::CommitWatch(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return;
  if (!file || !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap) return;
  // Not extending: the region SQLite has mapped already, or nothing.
  void volatile* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, kIndexRegion, 0, &region) != SQLITE_OK) return;
  // Read with atomic loads, so the missing volatile lets no read be dropped.
  header_ = const_cast<const std::uint32_t*>(static_cast<volatile std::uint32_t*>(region));
  remember();
}

bool CommitWatch::changed() const {
  return !header_ || read() != seen_;
}

void CommitWatch::remember() {
  if (header_) seen_ = read();
}

CommitWatch::Header CommitWatch::read() const {
  // Other connections write these words as they commit; a torn read only ever shows a change.
  Header now;
  for (std::size_t i = 0; i < kWords; ++i) {
    now[i] = __atomic_load_n(&header_[i], __ATOMIC_ACQUIRE);
  }
  return now;
}

}  // namespace curb
