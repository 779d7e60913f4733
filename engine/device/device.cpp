/*
 * Keeps the screen size, accepted links and toasts in memory, and asks the runtime for quitting,
 * the back key and real time. A link is checked first, then recorded, then given to the opener if
 * there is one. The lookup near the end makes a headless device when none was provided.
 */
#include "engine/device/device.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/device/link_check.h"
#include "engine/device/spawn.h"

namespace curb {

Device::Device(Runtime& runtime, LinkOpener opener)
    : runtime_(runtime), opener_(std::move(opener)) {}

void Device::set_screen_size(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw Fault("screen size must be positive, not " + std::to_string(width) + " x " +
                std::to_string(height));
  }
  screen_ = {width, height};
}

bool Device::open_link(std::string_view url) {
  const std::string problem = link_problem(url);
  if (!problem.empty()) {
    runtime_.error_log().write("[device] link refused: \"" + printable(url) + "\" " + problem);
    return false;
  }
  std::string link(url);
  opened_.push_back(link);
  if (!opener_) {
    runtime_.error_log().write("[device] link not opened (headless): " + link);
    return true;
  }
  // A failed start is only logged: the link was accepted and stays recorded, so the result is
  // still true.
  if (!opener_(link)) runtime_.error_log().write("[device] could not start the opener for " + link);
  return true;
}

std::vector<std::string> Device::take_opened_links() {
  std::vector<std::string> taken;
  taken.swap(opened_);
  return taken;
}

void Device::quit() {
  runtime_.quit();
}

bool Device::back_held() const {
  return runtime_.input().back_held;
}

void Device::show_toast(std::string text) {
  toasts_.push_back(Toast{std::move(text), runtime_.time().real_time(), kLongToastSeconds});
}

const Toast* Device::current_toast() const {
  if (toasts_.empty()) return nullptr;
  const Toast& last = toasts_.back();
  // Expired toasts stay in the list, so the last one's age decides: shown at 10, it is gone from
  // 13.5 on.
  return runtime_.time().real_time() < last.shown_at + last.seconds ? &last : nullptr;
}

Device& device(Runtime& runtime) {
  if (Device* d = runtime.find_service<Device>()) return *d;
  return runtime.provide(std::make_unique<Device>(runtime));
}

LinkOpener desktop_link_opener() {
  // Shared because std::function copies its target: every copy of the opener then tracks the same
  // children.
  auto children = std::make_shared<std::vector<pid_t>>();
  return [children](const std::string& url) {
    reap_finished(*children);
    const pid_t pid = spawn_with_arg("xdg-open", url);
    if (pid < 0) return false;
    children->push_back(pid);
    return true;
  };
}

}  // namespace curb
