/*
 * Reads the screen for the bot without changing the game. `every_button` gathers a list that may
 * be kept over many frames, `ButtonsInSight` narrows it to the active ones for one look, and
 * `find` asks the interface itself which button a tap would reach. The rest turns labels and
 * positions into numbers to steer by.
 */
#include "app/bot/eyes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>

#include "engine/adnet/ad_networks.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"

namespace curb::bot {
namespace {

bool bound_to(const Button& button, std::string_view operation, std::optional<int> arg) {
  return std::any_of(button.on_tap.begin(), button.on_tap.end(), [&](const Binding& b) {
    if (b.call != operation) return false;
    if (!arg) return true;
    // The argument is matched as text: level 3 matches a binding that holds the string "3", and
    // one holding another type never matches.
    const auto* text = std::get_if<std::string>(&b.arg);
    return text && *text == std::to_string(*arg);
  });
}

}  // namespace

std::vector<Ref<SceneObject>> every_button(const Runtime& runtime) {
  std::vector<Ref<SceneObject>> buttons;
  for (Button* button : runtime.find_components<Button>(true)) {
    if (button->object().get<UiRect>()) buttons.emplace_back(button->object());
  }
  return buttons;
}

ButtonsInSight::ButtonsInSight(Runtime& runtime, const std::vector<Ref<SceneObject>>& buttons)
    : runtime_(runtime) {
  for (const Ref<SceneObject>& o : buttons) {
    SceneObject* object = o.get_if();
    // The list may be older than this frame, so an object can be gone or about to go.
    if (!object || object->destroy_pending()) continue;
    if (object->get<Button>()->active()) buttons_.push_back(object);
  }
}

std::optional<glm::vec2> ButtonsInSight::find(std::string_view operation,
                                              std::optional<int> arg) const {
  Ui& u = ui(runtime_);
  for (SceneObject* o : buttons_) {
    const Button& button = *o->get<Button>();
    if (!bound_to(button, operation, arg)) continue;
    const glm::vec2 centre = widget_rect(*o, u.canvas()).centre();
    // A covered button is passed over and the search goes on to the next one bound.
    if (u.surface_at(centre).target == &button && button.interactable_in_hierarchy()) return centre;
  }
  return std::nullopt;
}

bool full_screen_ad(const Runtime& runtime) {
  const auto* ads = runtime.find_service<adnet::AdNetworks>();
  if (!ads) return false;
  const auto shown = ads->shown();
  return std::any_of(shown.begin(), shown.end(),
                     [](const adnet::ShownAd& ad) { return ad.full_screen; });
}

int number_in(std::string_view text) {
  // `isdigit` is undefined for a negative `char`, hence the cast.
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  auto it = std::find_if(text.begin(), text.end(), digit);
  int value = 0;
  for (; it != text.end() && digit(*it); ++it) value = value * 10 + (*it - '0');
  return value;
}

glm::vec2 ground(glm::vec3 position) {
  return {position.x, position.z};
}

float bearing(const SceneObject& from, glm::vec2 to) {
  const glm::vec3 f = from.forward();
  const glm::vec2 ahead = to - ground(from.position());
  const float facing = std::atan2(f.x, f.z);
  const float wanted = std::atan2(ahead.x, ahead.y);
  // Facing 170 and wanting -170 gives -340, which the loops bring to 20: the short way round, to
  // the right.
  float turn = glm::degrees(wanted - facing);
  while (turn > 180.0f) turn -= 360.0f;
  while (turn < -180.0f) turn += 360.0f;
  return turn;
}

}  // namespace curb::bot
