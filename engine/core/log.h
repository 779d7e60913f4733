#pragma once

#include <cstddef>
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
  void clear();

 private:
  static constexpr std::size_t kKept = 20000;
  std::deque<std::string> lines_;
  std::size_t written_ = 0;
  std::size_t read_ = 0;
  Sink sink_;
};

}  // namespace curb
