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
  typed_.clear();
}

void TypewritterEffectNew::on_frame() {
  m_cumulativeDeltaTime += runtime().time().delta();
  const std::u16string text = to_utf16(m_text);
  while (m_cumulativeDeltaTime >= m_characterInterval) {
    if (typed_.size() >= text.size()) break;
    typed_ += text[typed_.size()];
    m_cumulativeDeltaTime -= m_characterInterval;
  }
  m_partialText = to_utf8(typed_);
  m_label->text = m_partialText;
}

}  // namespace game
