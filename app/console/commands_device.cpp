/*
 * Sets the device's screen size and hands over the links the game has opened.
 */
#include <string>

#include "app/console/commands.h"
#include "engine/device/device.h"

namespace curb::console {
namespace {

// Far beyond any real screen, small enough that canvas sums stay exact.
constexpr std::int64_t kMaxScreen = 100'000;

Answer screen(Session& s, Args& args) {
  const std::int64_t w = parse_int(args.word("W"), "W");
  const std::int64_t h = parse_int(args.word("H"), "H");
  args.end();
  // Both sizes are still 64-bit here, so a huge number is caught by the range check before the
  // casts below could change it. The limits themselves, 1 and kMaxScreen, are accepted.
  if (w < 1 || h < 1 || w > kMaxScreen || h > kMaxScreen) {
    args.fail("the screen size must be from 1 to " + std::to_string(kMaxScreen) + " pixels");
  }
  device(s.runtime).set_screen_size(static_cast<int>(w), static_cast<int>(h));
  return {};
}

Answer links(Session& s, Args& args) {
  args.end();
  Answer out = Answer::array();
  // Takes the links from the device rather than reading them in place.
  for (auto& link : device(s.runtime).take_opened_links()) out.push_back(std::move(link));
  return {{"links", out}};
}

}  // namespace

void add_device_commands(CommandTable& table) {
  table["screen"] = {"screen W H", screen};
  table["links"] = {"links", links};
}

}  // namespace curb::console
