#pragma once

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace curb {

// Tells, by a read of memory, whether any connection may have committed to a store file since
// the last look. In write-ahead-log mode every commit rewrites the header of the log's shared
// index, which SQLite maps into memory for each connection; the watch reads the header through
// the connection's own mapping, so it opens no descriptor of the store's files (closing one would
// drop the locks SQLite holds on them). A connection whose index cannot be reached always reads
// as changed, so the store asks SQLite every time.
class CommitWatch {
 public:
  CommitWatch() = default;
  // `db` has read the file in write-ahead-log mode at least once, so its index is mapped; the
  // watch lives no longer than the connection.
  explicit CommitWatch(sqlite3* db);

  // True when the header differs from the one last remembered: a commit, or a torn read of one
  // being written, which the store then confirms with SQLite.
  bool changed() const;
  // Takes the header as it is now as the one to compare with.
  void remember();

 private:
  // Both copies of the index header, 48 bytes each, as the log index's format lays them out.
  static constexpr std::size_t kWords = 24;
  using Header = std::array<std::uint32_t, kWords>;

  Header read() const;

  const std::uint32_t* header_ = nullptr;
  Header seen_{};
};

}  // namespace curb
