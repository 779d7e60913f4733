#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_schemas.h"

namespace curb::test {

// The far end of every binding in these tests: records what was called.
class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  std::vector<std::string> calls;
  void Hit(std::string who) { calls.push_back(std::move(who)); }
};

inline void register_test_schemas(Runtime& rt) {
  register_ui_schemas(schemas(rt));
  schemas(rt).add<Recorder>().op("Hit", &Recorder::Hit);
}

inline SceneObject& ui_object(Runtime& rt, const char* name, Rect rect,
                              SceneObject* parent = nullptr) {
  SceneObject& o = rt.create_object(name, parent);
  o.add<UiRect>().rect = rect;
  return o;
}

// A button whose tap calls Hit(name) on `recorder`.
inline Button& hit_button(Runtime& rt, Recorder& recorder, const char* name, Rect rect,
                          SceneObject* parent = nullptr) {
  Button& b = ui_object(rt, name, rect, parent).add<Button>();
  b.on_tap.push_back(Binding{Ref<Component>(&recorder), "Hit", std::string(name)});
  return b;
}

}  // namespace curb::test
