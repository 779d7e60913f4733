#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb::testing {
namespace {

using Labels = std::vector<std::string>;

// What the searches below look for; the label names it in a failure.
class Beacon : public Component {
 public:
  static constexpr const char* kTypeName = "Beacon";
  std::string label;
};

// A beacon that looks for the active beacon the moment it is created, as a
// one-of-a-kind piece checking for another of its kind does.
class EagerBeacon : public Beacon {
 public:
  static constexpr const char* kTypeName = "EagerBeacon";
  void on_created() override { runtime().find_active<Beacon>(); }
};

// Searches for beacons from its hidden and destroyed hooks, writing what the
// full search found to a list that outlives it.
class Asker : public Component {
 public:
  static constexpr const char* kTypeName = "Asker";
  std::vector<std::string>* heard = nullptr;

  void on_hidden() override { ask("hidden"); }
  void on_destroyed() override { ask("destroyed"); }

 private:
  void ask(const std::string& hook) {
    // Each kind of search, so that every list the runtime keeps is filled here.
    runtime().find_component<Beacon>();
    runtime().find_active<Beacon>();
    for (Beacon* b : runtime().find_components<Beacon>(true))
      heard->push_back(hook + " " + b->label);
  }
};

std::string label_of(const Beacon* b) {
  return b ? b->label : "(none)";
}

Labels labels_of(const std::vector<Beacon*>& found) {
  Labels labels;
  for (const Beacon* b : found) labels.push_back(label_of(b));
  return labels;
}

// The five answers a game can ask for, by label.
struct Answers {
  Labels shown;
  Labels all;
  std::string first_shown;
  std::string first_all;
  std::string first_active;
  bool operator==(const Answers&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Labels& labels) {
  os << "[";
  for (const auto& l : labels) os << " " << l;
  return os << " ]";
}

void PrintTo(const Answers& a, std::ostream* os) {
  *os << "shown " << a.shown << " all " << a.all << " first shown " << a.first_shown
      << ", first all " << a.first_all << ", first active " << a.first_active;
}

Answers asked(const Runtime& rt) {
  return {labels_of(rt.find_components<Beacon>()), labels_of(rt.find_components<Beacon>(true)),
          label_of(rt.find_component<Beacon>()), label_of(rt.find_component<Beacon>(true)),
          label_of(rt.find_active<Beacon>())};
}

// lead, alpha [a] { inner [inner] }, beta [b], ghost (hidden) [g]
struct Scene {
  Runtime rt;
  SceneObject& lead = rt.create_object("lead");
  SceneObject& alpha = rt.create_object("alpha");
  SceneObject& inner = rt.create_object("inner", &alpha);
  SceneObject& beta = rt.create_object("beta");
  SceneObject& ghost = rt.create_object("ghost");
  // Components marked for destroy and not gone yet; nothing public tells them.
  std::vector<Ref<Component>> doomed;

  Scene() {
    beacon(alpha, "a");
    beacon(inner, "inner");
    beacon(beta, "b");
    beacon(ghost, "g");
    ghost.set_active(false);
  }
  template <class T = Beacon>
  T& beacon(SceneObject& o, std::string label) {
    T& b = o.add<T>();
    b.label = std::move(label);
    return b;
  }
  void kill(Component& c) {
    doomed.emplace_back(c);
    rt.destroy(c);
  }
  bool is_doomed(const Component* c) const {
    return std::any_of(doomed.begin(), doomed.end(), [&](const auto& r) { return r == c; });
  }

  // Every object depth first in scene order, as the header describes the searches.
  std::vector<Beacon*> walk(bool include_hidden, bool active_only) const {
    std::vector<Beacon*> found;
    rt.for_each_object([&](SceneObject& o) {
      if (!include_hidden && !o.active_in_hierarchy()) return;
      if (active_only && o.destroy_pending()) return;
      for (const auto& c : o.components()) {
        auto* b = dynamic_cast<Beacon*>(c.get());
        if (!b || is_doomed(b)) continue;
        if (!active_only || b->active()) found.push_back(b);
      }
    });
    return found;
  }
  Answers fresh() const {
    const auto shown = walk(false, false);
    const auto all = walk(true, false);
    const auto active = walk(false, true);
    const auto first = [](const std::vector<Beacon*>& v) { return v.empty() ? nullptr : v[0]; };
    return {labels_of(shown), labels_of(all), label_of(first(shown)), label_of(first(all)),
            label_of(first(active))};
  }
};

struct Step {
  template <class F>
  Step(F act, bool changes_answers = true) : act(act), changes_answers(changes_answers) {}

  std::function<void(Scene&)> act;
  // A fresh walk answers differently after it: most steps, not every one (a
  // frame's end freeing what was already left out).
  bool changes_answers = true;
};

struct Change {
  const char* what;
  // Each step comes between two rounds of searches.
  std::vector<Step> steps;
};

void PrintTo(const Change& row, std::ostream* os) {
  *os << row.what;
}

class ComponentQueries : public ::testing::TestWithParam<Change> {};

// The first round fills what the runtime keeps; every later round must
// answer as a fresh walk of the scene does after the step before it.
TEST_P(ComponentQueries, AnswerAsAFreshWalkAfterEveryChange) {
  Scene s;
  Answers before = s.fresh();
  ASSERT_EQ(asked(s.rt), before);
  const auto& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("after step " + std::to_string(i + 1));
    steps[i].act(s);
    const Answers now = s.fresh();
    if (steps[i].changes_answers) {
      EXPECT_NE(now, before) << "the step changes no answer";
    }
    EXPECT_EQ(asked(s.rt), now);
    before = now;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ComponentQueries,
    ::testing::Values(
        Change{"component_added_first_in_order", {[](Scene& s) { s.beacon(s.lead, "lead"); }}},
        Change{"object_made_first_in_order",
               {[](Scene& s) { s.beacon(s.rt.create_object("early", &s.lead), "early"); },
                [](Scene& s) { s.beacon(s.rt.create_object("late"), "late"); }}},
        Change{
            "object_hidden_and_shown",
            {[](Scene& s) { s.beta.set_active(false); }, [](Scene& s) { s.beta.set_active(true); },
             [](Scene& s) { s.ghost.set_active(true); }}},
        Change{"parent_hidden_and_shown",
               {[](Scene& s) { s.alpha.set_active(false); },
                [](Scene& s) { s.alpha.set_active(true); }}},
        Change{"child_hidden_and_shown",
               {[](Scene& s) { s.inner.set_active(false); },
                [](Scene& s) { s.inner.set_active(true); }}},
        Change{"component_disabled_and_enabled",
               {[](Scene& s) { s.alpha.get<Beacon>()->set_enabled(false); },
                [](Scene& s) { s.alpha.get<Beacon>()->set_enabled(true); }}},
        Change{"reparented_behind_another",
               {[](Scene& s) { s.alpha.set_parent(&s.beta); },
                [](Scene& s) { s.alpha.set_parent(nullptr); }}},
        Change{"moved_under_a_hidden_parent", {[](Scene& s) { s.inner.set_parent(&s.ghost); }}},
        Change{"object_marked_for_destroy_then_gone",
               {[](Scene& s) { s.rt.destroy(s.alpha); }, [](Scene& s) { s.rt.run_frame(); }}},
        Change{"hidden_object_destroyed",
               {{[](Scene& s) { s.rt.destroy(s.ghost); }, false},
                {[](Scene& s) { s.rt.run_frame(); }}}},
        Change{"component_marked_for_destroy_then_gone",
               {[](Scene& s) { s.kill(*s.alpha.get<Beacon>()); },
                {[](Scene& s) { s.rt.run_frame(); }, false}}},
        Change{"added_beacon_searches_while_created",
               {[](Scene& s) { s.beacon<EagerBeacon>(s.lead, "eager"); }}}),
    [](const auto& info) { return std::string(info.param.what); });

// Hooks that run while an object is destroyed may search and find what is
// about to be freed; what the runtime keeps of that search must go with it.
TEST(ComponentQueriesInHooks, ASearchDuringADestroyKeepsNothingFreed) {
  Scene s;
  SceneObject& doomed = s.rt.create_object("doomed", &s.lead);
  Labels heard;
  doomed.add<Asker>().heard = &heard;
  s.beacon(doomed, "doomed");
  s.beacon(s.rt.create_object("below", &doomed), "below");
  ASSERT_EQ(asked(s.rt).first_shown, "doomed");

  s.rt.destroy(doomed);
  s.rt.run_frame();

  // The hooks' searches did find the beacons on their way out.
  EXPECT_EQ(heard, (Labels{"hidden doomed", "hidden below", "hidden a", "hidden inner", "hidden b",
                           "hidden g", "destroyed doomed", "destroyed below", "destroyed a",
                           "destroyed inner", "destroyed b", "destroyed g"}));
  EXPECT_EQ(asked(s.rt), s.fresh());
  EXPECT_EQ(asked(s.rt).first_all, "a");
}

}  // namespace
}  // namespace curb::testing
