#include "tests/monkey/random_player.h"

#include <vector>

#include "app/bot/hands.h"
#include "engine/device/device.h"
#include "engine/kits/touch_axes.h"
#include "engine/ui/tappable.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"

namespace curb::monkey {

void RandomPlayer::before_frame(Runtime& runtime) {
  if (frames_left_-- > 0) {
    // A tap is one frame's; the rest is held through the stretch.
    if (act_ == Act::Back) runtime.input().back_held = true;
    return;
  }
  runtime.input().back_held = false;
  act_ = pick();
  // Most stretches are short, as fingers are quick; some hold on for seconds.
  frames_left_ = any(0, 1) ? any(1, 12) : any(12, 240);
  begin(runtime, act_);
}

RandomPlayer::Act RandomPlayer::pick() {
  // Buttons most, as a player presses what is shown.
  static const Act weighted[] = {Act::TapButton, Act::TapButton,     Act::TapButton, Act::TapButton,
                                 Act::TapButton, Act::ClickAnywhere, Act::Stick,     Act::Stick,
                                 Act::Pedals,    Act::Pedals,        Act::TouchAxes, Act::Back,
                                 Act::HandsOff,  Act::HandsOff};
  return weighted[any(0, static_cast<int>(std::size(weighted)) - 1)];
}

void RandomPlayer::begin(Runtime& runtime, Act act) {
  bot::Hands hands(runtime.input());
  InputState& input = runtime.input();
  switch (act) {
    case Act::TapButton:
      tap_a_button(runtime);
      frames_left_ = any(0, 20);
      return;
    case Act::ClickAnywhere: {
      const glm::ivec2 screen = device(runtime).screen_size();
      hands.tap({any(0.0f, static_cast<float>(screen.x)), any(0.0f, static_cast<float>(screen.y))});
      frames_left_ = any(0, 20);
      return;
    }
    case Act::Stick:
      hands.stick({any(-1.0f, 1.0f), any(-1.0f, 1.0f)});
      return;
    case Act::Pedals:
      hands.pedals(any(0, 1) ? 1.0f : 0.0f, any(-1, 1), any(0, 3) ? 0.0f : 1.0f);
      return;
    case Act::TouchAxes:
      input.axes[kTouchHorizontal] = any(-1.0f, 1.0f);
      input.axes[kTouchVertical] = any(-1.0f, 1.0f);
      return;
    case Act::Back:
      input.back_held = true;
      frames_left_ = any(0, 3);
      return;
    case Act::HandsOff:
      hands.let_go();
      input.axes[kTouchHorizontal] = 0;
      input.axes[kTouchVertical] = 0;
      return;
  }
}

// At the centre of a shown button or toggle, or of an immediate-mode button:
// whatever lies over it there takes the tap, as it would a finger's.
void RandomPlayer::tap_a_button(Runtime& runtime) {
  Ui& u = ui(runtime);
  std::vector<glm::vec2> centres;
  for (const GuiButton& b : u.gui_buttons()) centres.push_back(b.rect.centre());
  for (Tappable* t : runtime.find_components<Tappable>()) {
    if (!t->active() || !t->object().get<UiRect>() || t->object().destroy_pending()) continue;
    centres.push_back(widget_rect(t->object(), u.canvas()).centre());
  }
  if (centres.empty()) return;
  runtime.input().taps.push_back(
      centres[static_cast<std::size_t>(any(0, static_cast<int>(centres.size()) - 1))]);
}

}  // namespace curb::monkey
