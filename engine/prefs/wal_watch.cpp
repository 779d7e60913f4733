/*
 * Keeps a private copy of the mapped header words and compares it with a fresh read on each query.
 * The copy moves forward when remember() is called, so the caller takes it before reading the
 * database; taken afterwards, a commit landing in between would go unnoticed. A failed open, size
 * check or mapping leaves the object unmapped, and then remember() does nothing.
 */
#include "engine/prefs/wal_watch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace curb {

WalWatch::WalWatch(const std::string& db_path) {
  const int fd = ::open((db_path + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  const long page = sysconf(_SC_PAGESIZE);
  // Reading a mapped page that lies wholly past the end of its file raises SIGBUS, so an empty
  // index is left unmapped.
  if (fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(sizeof(Header))) {
    void* at = mmap(nullptr, static_cast<std::size_t>(page), PROT_READ, MAP_SHARED, fd, 0);
    if (at != MAP_FAILED) {
      header_ = static_cast<const std::uint32_t*>(at);
      length_ = static_cast<std::size_t>(page);
    }
  }
  ::close(fd);
  if (mapped()) remember();
}

WalWatch::WalWatch(WalWatch&& other) noexcept
    : header_(std::exchange(other.header_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      seen_(other.seen_) {}

WalWatch& WalWatch::operator=(WalWatch&& other) noexcept {
  // Without this check a self-move would unmap the very page it is meant to keep.
  if (this == &other) return *this;
  unmap();
  header_ = std::exchange(other.header_, nullptr);
  length_ = std::exchange(other.length_, 0);
  seen_ = other.seen_;
  return *this;
}

WalWatch::~WalWatch() {
  unmap();
}

bool WalWatch::changed() const {
  return !mapped() || read() != seen_;
}

void WalWatch::remember() {
  if (mapped()) seen_ = read();
}

WalWatch::Header WalWatch::read() const {
  // Other processes write these words as they commit; a torn read only ever
  // shows a change, which the store then confirms through SQLite.
  Header now;
  for (std::size_t i = 0; i < kWords; ++i) now[i] = __atomic_load_n(&header_[i], __ATOMIC_ACQUIRE);
  return now;
}

void WalWatch::unmap() noexcept {
  if (header_) munmap(const_cast<std::uint32_t*>(header_), length_);
  header_ = nullptr;
  length_ = 0;
}

}  // namespace curb
