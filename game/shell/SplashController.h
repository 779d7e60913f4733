#pragma once

#include "engine/core/component.h"

namespace game {

// The first scene's screen: readies the ads and, two seconds later, loads the
// main menu in the background.
class SplashController : public curb::Component {
 public:
  static constexpr const char* kTypeName = "SplashController";
  static constexpr double kSplashSeconds = 2.0;

  void on_started() override;

  void LoadSplash();
};

}  // namespace game
