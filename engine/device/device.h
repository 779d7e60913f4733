#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace curb {

class Runtime;

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait };

// Hands a checked link to the desktop; false when it could not be started.
using LinkOpener = std::function<bool(const std::string& url)>;

struct Toast {
  std::string text;
  double shown_at = 0;  // real time
  double seconds = 0;
};

// The phone-like services the game asks of the machine it runs on: the screen,
// sleep, links, quitting, the back key and toasts. One per runtime, as a service.
class Device {
 public:
  static constexpr int kDefaultWidth = 800;
  static constexpr int kDefaultHeight = 480;
  // How long a long toast stays up, in real seconds.
  static constexpr double kLongToastSeconds = 3.5;

  // Without an opener (headless) accepted links are recorded and logged, and
  // nothing is started.
  explicit Device(Runtime& runtime, LinkOpener opener = {});

  // Screen sizes are in pixels.
  glm::ivec2 screen_size() const { return screen_; }
  int screen_width() const { return screen_.x; }
  int screen_height() const { return screen_.y; }
  // Told by the window when it resizes, or by a test; a Fault unless both are positive.
  void set_screen_size(int width, int height);
  Orientation orientation() const { return orientation_; }
  void set_orientation(Orientation orientation) { orientation_ = orientation; }
  // The window keeps the screen saver off once asked.
  void set_never_sleep() { never_sleep_ = true; }
  bool never_sleep() const { return never_sleep_; }

  // Opens `url` when it is an http or https link with a sane host; anything
  // else is refused with one error-log line. Returns whether it was accepted.
  bool open_link(std::string_view url);
  // Links accepted since the last take, oldest first.
  const std::vector<std::string>& opened_links() const { return opened_; }
  std::vector<std::string> take_opened_links();

  // Ends the frame loop after the current frame.
  void quit();
  // The back key (Escape in the window) is held down this frame.
  bool back_held() const;

  // A long-duration toast; a new one replaces the one on screen.
  void show_toast(std::string text);
  // Every toast shown, oldest first.
  const std::vector<Toast>& toasts() const { return toasts_; }
  // The toast on screen at the current real time, or nullptr.
  const Toast* current_toast() const;

 private:
  Runtime& runtime_;
  LinkOpener opener_;
  glm::ivec2 screen_{kDefaultWidth, kDefaultHeight};
  Orientation orientation_ = Orientation::LandscapeLeft;
  bool never_sleep_ = false;
  std::vector<std::string> opened_;
  std::vector<Toast> toasts_;
};

// The runtime's device: the one provided, else a headless one made on first use.
// The window provides its own (with the desktop opener) before anything asks.
Device& device(Runtime& runtime);

// The window's opener: `xdg-open` with the link as its one argument, no shell.
LinkOpener desktop_link_opener();

}  // namespace curb
