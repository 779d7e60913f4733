/*
 * Works the UI as a pointer would and lists its GUI buttons. `tap` and `toggle` find a widget by
 * its target and act on it at once, while `click` only queues a screen position. A refusal by the
 * UI is thrown as a Fault and becomes a ConsoleError here.
 */
#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "app/console/targets.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"

namespace curb::console {
namespace {

// Finds the widget of type T for a target. A target that names a component must name a T itself,
// with no search among its neighbours; a target that names an object is asked for the T it holds.
// `what` is only the wording of the error.
template <class T>
T& widget_on(Runtime& rt, const std::string& text, const char* what) {
  const Target target = resolve(rt, text);
  T* found = target.component ? dynamic_cast<T*>(target.component) : target.object->get<T>();
  if (!found) throw ConsoleError(target.object->path() + " has no " + what);
  return *found;
}

// The UI's own refusal (hidden, not interactable, covered) is bad input here:
// nothing ran.
template <class F>
void as_a_pointer(F&& fn) {
  // Only a Fault is translated; other exceptions pass through unchanged.
  try {
    fn();
  } catch (const Fault& e) {
    throw ConsoleError(e.what());
  }
}

Answer tap_target(Session& s, Args& args) {
  Tappable& target = widget_on<Tappable>(s.runtime, args.word("target"), "button or toggle");
  args.end();
  as_a_pointer([&] { tap(target); });
  return {};
}

Answer toggle(Session& s, Args& args) {
  Toggle& target = widget_on<Toggle>(s.runtime, args.word("target"), "Toggle");
  const std::string state = args.word("on|off");
  args.end();
  // Checked before the pointer acts, so a wrong word leaves the toggle alone. After it, a state
  // other than "on" means "off".
  if (state != "on" && state != "off") args.fail("a toggle is on or off, not " + quote(state));
  as_a_pointer([&] {
    // A tap flips the toggle, so it is sent only when the state differs: "on" for one that is
    // already on must not turn it off.
    if (target.is_on() != (state == "on")) {
      tap(target);
      return;
    }
    // Already so: nothing to change, but only where a tap could have reached it.
    if (!target.active()) throw Fault(target.object().path() + " is hidden");
    if (!target.interactable_in_hierarchy()) {
      throw Fault(target.object().path() + " is not interactable");
    }
  });
  return {};
}

Answer click(Session& s, Args& args) {
  const float x = parse_float(args.word("X"), "X");
  const float y = parse_float(args.word("Y"), "Y");
  args.end();
  // The tap waits in the input state; this command runs no frame, so its effect cannot be read
  // from the answer.
  s.runtime.input().taps.push_back({x, y});
  return {};
}

Answer gui(Session& s, Args& args) {
  args.end();
  Answer buttons = Answer::array();
  for (const GuiButton& b : ui(s.runtime).gui_buttons()) {
    buttons.push_back({{"label", b.label},
                       {"x", short_float(b.rect.x)},
                       {"y", short_float(b.rect.y)},
                       {"w", short_float(b.rect.w)},
                       {"h", short_float(b.rect.h)},
                       {"font_size", b.font_size}});
  }
  return {{"buttons", buttons}};
}

}  // namespace

void add_ui_commands(CommandTable& table) {
  table["tap"] = {"tap <target>", tap_target};
  table["toggle"] = {"toggle <target> on|off", toggle};
  table["click"] = {"click X Y", click};
  table["gui"] = {"gui", gui};
}

}  // namespace curb::console
