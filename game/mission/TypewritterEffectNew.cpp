#include "game/mission/TypewritterEffectNew.h"

#include "engine/core/runtime.h"
#include "game/mission/utf16.h"

namespace game {

void TypewritterEffectNew::on_created() {
  m_label = object().get<curb::Label>();
}

void TypewritterEffectNew::on_started() {
  m_cumulativeDeltaTime = 0;
  m_partialText.clear();
}

namespace {

bool high_surrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

// How far it has typed is the length of m_partialText itself: what another
// component writes there is typed on from its length. A character outside the
// 16-bit range is typed whole, in one step: half of it cannot be held in the
// text, and would be typed again every frame.
void TypewritterEffectNew::on_frame() {
  m_cumulativeDeltaTime += runtime().time().delta();
  const std::u16string text = to_utf16(m_text);
  std::u16string typed = to_utf16(m_partialText);
  while (m_cumulativeDeltaTime >= m_characterInterval) {
    if (typed.size() >= text.size()) break;
    typed += text[typed.size()];
    if (high_surrogate(typed.back()) && typed.size() < text.size()) typed += text[typed.size()];
    m_cumulativeDeltaTime -= m_characterInterval;
  }
  m_partialText = to_utf8(typed);
  m_label->text = m_partialText;
}

}  // namespace game
