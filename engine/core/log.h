#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace curb {

// A log of whole lines. Lines are kept (the newest ones, up to a cap) so tests
// and the console can read them back exactly, and each also goes to the sink.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void write(std::string line);
  void set_sink(Sink sink) { sink_ = std::move(sink); }

  // Every line written so far that is still kept, oldest first.
  std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }
  // Lines written since the previous call (a reading cursor).
  std::vector<std::string> take_new();
  bool contains(std::string_view line) const;
  std::size_t count() const { return written_; }
  // A digest of the text of every line written since the log was made or start_text_digest()
  // was last called, in order: what a replay compares besides the count.
  std::uint64_t text_digest() const { return digest_; }
  void start_text_digest() { digest_ = kDigestStart; }
  void clear();

 private:
  static constexpr std::size_t kKept = 20000;
  std::deque<std::string> lines_;
  std::size_t written_ = 0;
  std::size_t read_ = 0;
  static constexpr std::uint64_t kDigestStart = 14695981039346656037ull;
  std::uint64_t digest_ = kDigestStart;
  Sink sink_;
};

}  // namespace curb
