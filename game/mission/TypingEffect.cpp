#include "game/mission/TypingEffect.h"

#include "engine/core/scene_object.h"
#include "engine/scene/schema.h"
#include "game/mission/utf16.h"

namespace game {

void TypingEffect::on_created() {
  txt = object().get<curb::Label>();
  story = txt->text;
  txt->text.clear();
  curb::invoke(*this, "PlayText");
}

curb::Routine TypingEffect::PlayText() {
  const std::u16string units = to_utf16(story);
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Appended to whatever the label holds now; a character outside the basic
    // plane shows with its first unit and paces both.
    const char16_t u = units[i];
    const bool low_surrogate = u >= 0xDC00 && u < 0xE000 && i > 0;
    if (!low_surrogate) {
      const std::size_t length = (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size()) ? 2 : 1;
      txt->text += to_utf8(units.substr(i, length));
    }
    co_await curb::wait_seconds(kSecondsPerCharacter);
  }
}

}  // namespace game
