#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// Types its own text at a pace set in the scene, catching up several
// characters in a long frame and carrying the time left over.
class TypewritterEffectNew : public curb::Component {
 public:
  static constexpr const char* kTypeName = "TypewritterEffectNew";

  std::string m_text;
  float m_characterInterval = 0.1f;
  std::string m_partialText;
  float m_cumulativeDeltaTime = 0;
  curb::Ref<curb::Label> m_label;

  void on_created() override;
  void on_started() override;
  void on_frame() override;
};

}  // namespace game
