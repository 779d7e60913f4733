/*
 * Sets up buttons whose taps can be read back from a Recorder. register_test_schemas has to run
 * before a tap, since a binding names its operation as text; hit_button uses one name for both the
 * object and the recorded argument.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_schemas.h"
#include "tests/support/recorder.h"
#include "tests/support/ui_object.h"

namespace curb::testing {

inline void register_test_schemas(Runtime& rt) {
  register_ui_schemas(schemas(rt));
  register_recorder(schemas(rt));
}

// A button whose tap calls Hit(name) on `recorder`.
inline Button& hit_button(Runtime& rt, Recorder& recorder, const char* name, Rect rect,
                          SceneObject* parent = nullptr) {
  Button& b = ui_object(rt, name, rect, parent).add<Button>();
  b.on_tap.push_back(Binding{Ref<Component>(&recorder), "Hit", std::string(name)});
  return b;
}

}  // namespace curb::testing
