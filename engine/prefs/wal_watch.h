#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace curb {

// Tells, by a memory read, whether any connection has committed to a store
// file since the last look. Every commit in write-ahead-log mode rewrites the
// header of the log's shared index ("<file>-shm"), which every connection maps
// into memory; this maps its first page read-only and compares the header. A
// file whose index cannot be mapped always reads as changed, so the store
// falls back to asking SQLite.
class WalWatch {
 public:
  WalWatch() = default;
  explicit WalWatch(const std::string& db_path);
  WalWatch(WalWatch&& other) noexcept;
  WalWatch& operator=(WalWatch&& other) noexcept;
  WalWatch(const WalWatch&) = delete;
  WalWatch& operator=(const WalWatch&) = delete;
  ~WalWatch();

  bool mapped() const { return header_ != nullptr; }
  // True when the header differs from the one last remembered.
  bool changed() const;
  // Takes the header as it is now as the one to compare with.
  void remember();

 private:
  // Both copies of the index header: 2 x 48 bytes.
  static constexpr std::size_t kWords = 24;
  using Header = std::array<std::uint32_t, kWords>;

  Header read() const;
  void unmap() noexcept;

  const std::uint32_t* header_ = nullptr;
  std::size_t length_ = 0;
  Header seen_{};
};

}  // namespace curb
