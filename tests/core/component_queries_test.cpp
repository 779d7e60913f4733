#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb::testing {
namespace {

using Labels = std::vector<std::string>;

// Every component the searches below look for carries a label that names it
// in a failure.
class Named : public Component {
 public:
  static constexpr const char* kTypeName = "Named";
  std::string label;
};

class Beacon : public Named {
 public:
  static constexpr const char* kTypeName = "Beacon";
};

// A beacon of a kind: found by the searches for beacons and for lamps alike.
class Lamp : public Beacon {
 public:
  static constexpr const char* kTypeName = "Lamp";
};

// No beacon: what changes to it do must leave the beacon searches standing.
class Crate : public Named {
 public:
  static constexpr const char* kTypeName = "Crate";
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
    runtime().find_all_with_tag("mark");
    if (!heard) return;
    for (Beacon* b : runtime().find_components<Beacon>(true))
      heard->push_back(hook + " " + b->label);
  }
};

std::string label_of(const Component* c) {
  if (!c) return "(none)";
  if (const auto* n = dynamic_cast<const Named*>(c)) return n->label;
  return std::string(c->type_name());
}

template <class T>
std::string labels_of(const std::vector<T*>& found) {
  std::string labels;
  for (const T* c : found) labels += " " + label_of(c);
  return labels;
}

std::string names_of(const std::vector<SceneObject*>& found) {
  std::string names;
  for (const SceneObject* o : found) names += " " + o->name();
  return names;
}

// The answers a game can ask for, by search: "Beacon shown", "tag mark first".
using Answers = std::map<std::string, std::string>;

// lead [crate c]
// alpha #mark [a] { inner [inner, lamp "lamp"] }
// beta [b]
// ghost (hidden) #mark [g] { haunt [lamp "hl"] }
struct Scene {
  Runtime rt;
  SceneObject& lead = rt.create_object("lead");
  SceneObject& alpha = rt.create_object("alpha");
  SceneObject& inner = rt.create_object("inner", &alpha);
  SceneObject& beta = rt.create_object("beta");
  SceneObject& ghost = rt.create_object("ghost");
  SceneObject& haunt = rt.create_object("haunt", &ghost);
  // Components marked for destroy and not gone yet; nothing public tells them.
  std::vector<Ref<Component>> doomed;
  // What Askers in the scene heard.
  Labels heard;
  // Where a Checker's hook saw the cached answers differ from a fresh walk.
  Labels mismatches;
  // The component whose destroyed hook runs now: gone for the searches, and not
  // yet for anything public.
  const Component* dying = nullptr;
  int checks = 0;

  Scene() {
    add<Crate>(lead, "c");
    add(alpha, "a");
    add(inner, "inner");
    add<Lamp>(inner, "lamp");
    add(beta, "b");
    add(ghost, "g");
    add<Lamp>(haunt, "hl");
    alpha.set_tag("mark");
    ghost.set_tag("mark");
    ghost.set_active(false);
  }
  template <class T = Beacon>
  T& add(SceneObject& o, std::string label) {
    T& b = o.add<T>();
    b.label = std::move(label);
    return b;
  }
  // Marks `c` for destroy at the end of the frame.
  void kill(Component& c) {
    doomed.emplace_back(c);
    rt.destroy(c);
  }
  bool is_doomed(const Component* c) const {
    return std::any_of(doomed.begin(), doomed.end(), [&](const auto& r) { return r == c; });
  }

  // Every object depth first in scene order, as the header describes the searches.
  template <class T>
  std::vector<T*> walk(bool include_hidden, bool active_only) const {
    std::vector<T*> found;
    rt.for_each_object([&](SceneObject& o) {
      if (!include_hidden && !o.active_in_hierarchy()) return;
      if (active_only && o.destroy_pending()) return;
      for (const auto& c : o.components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (!t || is_doomed(c.get()) || !c->alive() || c.get() == dying) continue;
        if (!active_only || t->active()) found.push_back(t);
      }
    });
    return found;
  }
  std::vector<SceneObject*> walk_tagged(const std::string& tag) const {
    std::vector<SceneObject*> found;
    rt.for_each_object([&](SceneObject& o) {
      if (o.tag() == tag && o.active_in_hierarchy()) found.push_back(&o);
    });
    return found;
  }
};

enum class Asked { Cached, Walked };

// The five answers for components of type T: the shown and all lists, their
// first ones, and the first active one.
template <class T>
void components_answers(const Scene& s, Asked how, const std::string& name, Answers& out) {
  if (how == Asked::Cached) {
    out[name + " shown"] = labels_of(s.rt.find_components<T>());
    out[name + " all"] = labels_of(s.rt.find_components<T>(true));
    out[name + " first shown"] = label_of(s.rt.find_component<T>());
    out[name + " first all"] = label_of(s.rt.find_component<T>(true));
    out[name + " active"] = label_of(s.rt.find_active<T>());
    return;
  }
  const auto first = [](const std::vector<T*>& v) { return v.empty() ? nullptr : v.front(); };
  const auto shown = s.walk<T>(false, false);
  const auto all = s.walk<T>(true, false);
  out[name + " shown"] = labels_of(shown);
  out[name + " all"] = labels_of(all);
  out[name + " first shown"] = label_of(first(shown));
  out[name + " first all"] = label_of(first(all));
  out[name + " active"] = label_of(first(s.walk<T>(false, true)));
}

void tag_answers(const Scene& s, Asked how, const std::string& tag, Answers& out) {
  const auto found = how == Asked::Cached ? s.rt.find_all_with_tag(tag) : s.walk_tagged(tag);
  out["tag " + tag] = names_of(found);
  SceneObject* first = found.empty() ? nullptr : found.front();
  if (how == Asked::Cached) first = s.rt.find_with_tag(tag);
  out["tag " + tag + " first"] = first ? first->name() : "(none)";
}

// What the runtime keeps a list for: a searched type (its own, a base and the
// base of all), or a tag.
struct Group {
  std::string name;
  std::function<void(const Scene&, Asked, Answers&)> ask;
};

template <class T>
Group type_group(std::string name) {
  return {name, [name](const Scene& s, Asked how, Answers& out) {
            components_answers<T>(s, how, name, out);
          }};
}

Group tag_group(std::string tag) {
  return {"#" + tag,
          [tag](const Scene& s, Asked how, Answers& out) { tag_answers(s, how, tag, out); }};
}

const std::vector<Group>& groups() {
  static const std::vector<Group> all{
      type_group<Beacon>("Beacon"), type_group<Lamp>("Lamp"),     type_group<Crate>("Crate"),
      type_group<Named>("Named"),   type_group<Component>("Any"), tag_group("mark"),
      tag_group("Untagged"),        tag_group("spare"),
  };
  return all;
}

Answers answers(const Scene& s, Asked how, const Group& group) {
  Answers out;
  group.ask(s, how, out);
  return out;
}

Answers answers(const Scene& s, Asked how) {
  Answers out;
  for (const Group& g : groups()) g.ask(s, how, out);
  return out;
}

using Names = std::set<std::string>;

const Names kEveryGroup{"Beacon", "Lamp", "Crate", "Named", "Any", "#mark", "#Untagged", "#spare"};

struct Step {
  std::function<void(Scene&)> act;
  // The groups whose answers a fresh walk of the scene gives differently after
  // the step: every one of them must see it.
  Names changes;
  // The groups whose answers must come from what was kept, without a walk:
  // the step touched nothing they can find.
  Names kept;
};

struct Change {
  const char* what;
  // Each step comes between two rounds of searches.
  std::vector<Step> steps;
};

// Asks every search from each of its hooks, in the middle of the change that
// runs them, and writes down where the cached answers differ from a fresh walk.
class Checker : public Component {
 public:
  static constexpr const char* kTypeName = "Checker";
  Scene* scene = nullptr;

  void on_created() override { check("created"); }
  void on_shown() override { check("shown"); }
  void on_hidden() override { check("hidden"); }
  void on_destroyed() override {
    if (!scene) return;
    scene->dying = this;
    check("destroyed");
    scene->dying = nullptr;
  }

 private:
  void check(const std::string& hook) {
    if (!scene) return;
    ++scene->checks;
    const Answers walked = answers(*scene, Asked::Walked);
    const Answers cached = answers(*scene, Asked::Cached);
    for (const auto& [search, found] : walked) {
      if (cached.at(search) != found) {
        scene->mismatches.push_back(hook + " on " + object().path() + ": " + search + " gave" +
                                    cached.at(search) + ", a walk" + found);
      }
    }
  }
};

Checker& checker(Scene& s, SceneObject& o) {
  Checker& c = o.add<Checker>();
  c.scene = &s;
  return c;
}

void PrintTo(const Change& row, std::ostream* os) {
  *os << row.what;
}

class ComponentQueries : public ::testing::TestWithParam<Change> {};

// The first round fills what the runtime keeps; after every step, the groups
// the step touched nothing of answer without a walk, and every answer is as a
// fresh walk of the scene gives it, changed in the groups the row names.
TEST_P(ComponentQueries, EachChangeIsSeenByTheSearchesItAffects) {
  Scene s;
  const auto walked = [&] {
    std::vector<Answers> by_group;
    for (const Group& g : groups()) by_group.push_back(answers(s, Asked::Walked, g));
    return by_group;
  };
  std::vector<Answers> before = walked();
  ASSERT_EQ(answers(s, Asked::Cached), answers(s, Asked::Walked));
  const auto& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("after step " + std::to_string(i + 1));
    const Step& step = steps[i];
    for (const auto& n : step.changes) ASSERT_TRUE(kEveryGroup.contains(n)) << n;
    for (const auto& n : step.kept) ASSERT_TRUE(kEveryGroup.contains(n)) << n;
    step.act(s);
    // Asked first, one at a time, before any other search can fill anything.
    for (const Group& g : groups()) {
      if (!step.kept.contains(g.name)) continue;
      const std::uint64_t fills = s.rt.search_fills();
      answers(s, Asked::Cached, g);
      EXPECT_EQ(s.rt.search_fills(), fills) << g.name << " walked the scene again";
    }
    EXPECT_EQ(answers(s, Asked::Cached), answers(s, Asked::Walked));
    const std::vector<Answers> now = walked();
    Names changed;
    for (std::size_t g = 0; g < groups().size(); ++g) {
      if (now[g] != before[g]) changed.insert(groups()[g].name);
    }
    EXPECT_EQ(changed, step.changes) << "the groups whose answers the step changes";
    before = now;
  }
}

// The groups a change of a beacon's alone can alter, and those it leaves.
const Names kBeaconTypes{"Beacon", "Named", "Any"};
const Names kLampTypes{"Beacon", "Lamp", "Named", "Any"};
const Names kTags{"#mark", "#Untagged", "#spare"};

Names plus(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}
Names but(Names a, const Names& b) {
  for (const auto& n : b) a.erase(n);
  return a;
}
const Names kNotBeacons = but(kEveryGroup, kBeaconTypes);
const Names kNotLamps = but(kEveryGroup, kLampTypes);
const Names kTypes = but(kEveryGroup, kTags);

INSTANTIATE_TEST_SUITE_P(
    Changes, ComponentQueries,
    ::testing::Values(
        Change{"component_added_first_in_order",
               {{[](Scene& s) { s.add(s.lead, "lead"); }, kBeaconTypes, kNotBeacons}}},
        Change{"derived_component_added_seen_through_its_bases",
               {{[](Scene& s) { s.add<Lamp>(s.beta, "lb"); }, kLampTypes, kNotLamps}}},
        Change{"unrelated_component_added",
               {{[](Scene& s) { s.add<Crate>(s.beta, "cb"); },
                 {"Crate", "Named", "Any"},
                 plus({"Beacon", "Lamp"}, kTags)}}},
        Change{"empty_object_made_then_given_a_component",
               {{[](Scene& s) { s.rt.create_object("empty", &s.alpha); },
                 {"#Untagged"},
                 but(kEveryGroup, {"#Untagged"})},
                {[](Scene& s) { s.add(*s.alpha.find_child("empty"), "e"); }, kBeaconTypes,
                 kNotBeacons}}},
        Change{"object_made_first_in_order",
               {{[](Scene& s) { s.add(s.rt.create_object("early", &s.lead), "early"); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}},
                {[](Scene& s) { s.add(s.rt.create_object("late"), "late"); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}}}},
        Change{"object_hidden_and_shown",
               {{[](Scene& s) { s.beta.set_active(false); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}},
                {[](Scene& s) { s.beta.set_active(true); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}},
                {[](Scene& s) { s.ghost.set_active(true); },
                 plus(kLampTypes, {"#mark", "#Untagged"}),
                 {"Crate", "#spare"}}}},
        Change{"parent_hidden_and_shown",
               {{[](Scene& s) { s.alpha.set_active(false); },
                 plus(kLampTypes, {"#mark", "#Untagged"}),
                 {"Crate", "#spare"}},
                {[](Scene& s) { s.alpha.set_active(true); },
                 plus(kLampTypes, {"#mark", "#Untagged"}),
                 {"Crate", "#spare"}}}},
        Change{"child_hidden_and_shown",
               {{[](Scene& s) { s.inner.set_active(false); },
                 plus(kLampTypes, {"#Untagged"}),
                 {"Crate", "#mark", "#spare"}},
                {[](Scene& s) { s.inner.set_active(true); },
                 plus(kLampTypes, {"#Untagged"}),
                 {"Crate", "#mark", "#spare"}}}},
        Change{"component_disabled_and_enabled",
               {{[](Scene& s) { s.alpha.require<Beacon>().set_enabled(false); },
                 {"Beacon"},
                 kNotBeacons},
                {[](Scene& s) { s.alpha.require<Beacon>().set_enabled(true); },
                 {"Beacon"},
                 kNotBeacons}}},
        Change{
            "derived_component_disabled",
            {{[](Scene& s) { s.inner.require<Lamp>().set_enabled(false); }, {"Lamp"}, kNotLamps}}},
        Change{
            "changes_under_a_hidden_parent",
            {// Hidden already: no answer changes, nor may the shown ones be kept.
             {[](Scene& s) { s.haunt.require<Lamp>().set_enabled(false); }, {}, kNotLamps},
             {[](Scene& s) { s.haunt.set_active(false); }, {}, {"Crate", "#mark", "#spare"}},
             {[](Scene& s) { s.haunt.set_active(true); }, {}, {"Crate", "#mark", "#spare"}},
             {[](Scene& s) { s.inner.set_active(false); },
              plus(kLampTypes, {"#Untagged"}),
              {"Crate", "#mark", "#spare"}},
             // The lamp below is shown now, and still disabled.
             {[](Scene& s) { s.ghost.set_active(true); },
              plus(kLampTypes, {"#mark", "#Untagged"}),
              {"Crate", "#spare"}},
             {[](Scene& s) { s.haunt.require<Lamp>().set_enabled(true); }, {"Lamp"}, kNotLamps}}},
        Change{"added_under_a_hidden_parent",
               {{[](Scene& s) { s.add(s.haunt, "h"); }, kBeaconTypes, kNotBeacons},
                {[](Scene& s) { s.add<Lamp>(s.rt.create_object("deeper", &s.haunt), "d"); },
                 kLampTypes,
                 {"Crate", "#mark", "#spare"}}}},
        Change{"reparented_behind_another",
               {{[](Scene& s) { s.alpha.set_parent(&s.beta); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Crate", "#spare"}},
                {[](Scene& s) { s.alpha.set_parent(nullptr); }, kLampTypes, {"Crate", "#spare"}}}},
        Change{
            "derived_component_moved_before_a_beacon",
            {{[](Scene& s) { s.inner.set_parent(&s.lead); }, kBeaconTypes, {"Crate", "#spare"}}}},
        Change{"tagged_objects_reordered",
               {{[](Scene& s) { s.beta.set_tag("mark"); },
                 {"#mark", "#Untagged"},
                 plus(kTypes, {"#spare"})},
                {[](Scene& s) { s.beta.set_parent(&s.lead); },
                 plus(kBeaconTypes, {"#mark"}),
                 {"Lamp", "Crate", "#spare"}}}},
        Change{"moved_under_a_hidden_parent",
               {{[](Scene& s) { s.inner.set_parent(&s.ghost); },
                 plus(kLampTypes, {"#Untagged"}),
                 {"Crate", "#mark", "#spare"}}}},
        Change{"moved_out_of_a_hidden_parent",
               {{[](Scene& s) { s.haunt.set_parent(&s.beta); },
                 plus(kLampTypes, {"#Untagged"}),
                 {"Crate", "#mark", "#spare"}}}},
        Change{"dormant_object_hidden_shown_and_woken",
               {{[](Scene& s) { s.add(s.rt.create_dormant("sleeper", &s.beta), "z"); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}},
                {[](Scene& s) { s.beta.find_child("sleeper")->set_active(false); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}},
                {[](Scene& s) { s.rt.wake(*s.beta.find_child("sleeper")); }, {}, kEveryGroup},
                {[](Scene& s) { s.beta.find_child("sleeper")->set_active(true); },
                 plus(kBeaconTypes, {"#Untagged"}),
                 {"Lamp", "Crate", "#mark", "#spare"}}}},
        Change{"object_marked_for_destroy_then_gone",
               {{[](Scene& s) { s.rt.destroy(s.alpha); }, {"Beacon"}, kNotBeacons},
                {[](Scene& s) { s.rt.run_frame(); },
                 plus(kLampTypes, {"#mark", "#Untagged"}),
                 {"Crate", "#spare"}}}},
        Change{"hidden_object_destroyed",
               {{[](Scene& s) { s.rt.destroy(s.ghost); }, {}, kNotBeacons},
                {[](Scene& s) { s.rt.run_frame(); }, kLampTypes, {"Crate", "#spare"}}}},
        Change{"object_destroyed_after_a_delay",
               {{[](Scene& s) { s.rt.destroy(s.alpha, 0.5); }, {}, kEveryGroup},
                {[](Scene& s) { s.rt.run_frames(20); }, {}, kEveryGroup},
                {[](Scene& s) { s.rt.run_frames(20); },
                 plus(kLampTypes, {"#mark", "#Untagged"}),
                 {"Crate", "#spare"}}}},
        Change{"component_marked_for_destroy_then_gone",
               {{[](Scene& s) { s.kill(s.alpha.require<Beacon>()); }, kBeaconTypes, kNotBeacons},
                {[](Scene& s) { s.rt.run_frame(); }, {}, kNotBeacons}}},
        Change{"derived_component_destroyed_after_a_delay",
               {{[](Scene& s) { s.rt.destroy(s.inner.require<Lamp>(), 0.5); }, {}, kEveryGroup},
                {[](Scene& s) { s.rt.run_frames(20); }, {}, kEveryGroup},
                {[](Scene& s) { s.rt.run_frames(20); }, kLampTypes, kNotLamps}}},
        Change{"tag_set_changed_and_cleared",
               {{[](Scene& s) { s.beta.set_tag("mark"); },
                 {"#mark", "#Untagged"},
                 plus(kTypes, {"#spare"})},
                {[](Scene& s) { s.beta.set_tag("spare"); },
                 {"#mark", "#spare"},
                 plus(kTypes, {"#Untagged"})},
                {[](Scene& s) { s.beta.set_tag("Untagged"); },
                 {"#spare", "#Untagged"},
                 plus(kTypes, {"#mark"})}}},
        Change{"tagged_under_a_hidden_parent",
               {{[](Scene& s) { s.haunt.set_tag("mark"); }, {}, plus(kTypes, {"#spare"})},
                {[](Scene& s) { s.ghost.set_active(true); },
                 plus(kLampTypes, {"#mark"}),
                 {"Crate", "#spare"}}}},
        Change{"prepared_component_added_or_refused",
               {{[](Scene& s) {
                   s.beta.add_prepared([](SceneObject& o) -> Component& { return o.add<Beacon>(); },
                                       [](Component& c) { static_cast<Beacon&>(c).label = "p"; });
                 },
                 kBeaconTypes, kNotBeacons},
                {[](Scene& s) {
                   EXPECT_THROW(s.beta.add_prepared(
                                    [](SceneObject& o) -> Component& { return o.add<Beacon>(); },
                                    [](Component&) { throw std::runtime_error("refused"); }),
                                std::runtime_error);
                 },
                 {},
                 kNotBeacons}}},
        Change{
            "added_beacon_searches_while_created",
            {{[](Scene& s) { s.add<EagerBeacon>(s.lead, "eager"); }, kBeaconTypes, kNotBeacons}}},
        Change{"searched_from_hidden_hooks_while_hiding",
               {// The asker hides first and searches while the beacon after it is
                // still active on an object no longer shown.
                {[](Scene& s) {
                   SceneObject& o = s.rt.create_object("asking", &s.lead);
                   o.add<Asker>();
                   s.add(o, "asked");
                   o.set_active(false);
                 },
                 kBeaconTypes,
                 {"Lamp", "Crate", "#mark", "#spare"}}}},
        Change{"scene_switched_keeping_one_object",
               {{[](Scene& s) { s.beta.keep_across_loads(); }, {}, kEveryGroup},
                {[](Scene& s) {
                   s.rt.switch_scene("next", [&s] {
                     SceneObject& fresh = s.rt.create_object("fresh");
                     fresh.set_tag("mark");
                     s.add<Lamp>(fresh, "f");
                   });
                 },
                 {},
                 kEveryGroup},
                {[](Scene& s) { s.rt.run_frame(); }, but(kEveryGroup, {"#spare"}), {}}}}),
    [](const auto& info) { return std::string(info.param.what); });

// A type searched for the first time after components of another type were
// matched against the types searched then: a later change to one of those
// components still reaches the new search, through a base as through its own type.
TEST(ComponentQueriesLate, ATypeFirstSearchedLateSeesLaterChanges) {
  Scene s;
  EXPECT_EQ(label_of(s.rt.find_active<Beacon>()), "a");
  s.inner.require<Lamp>().set_enabled(false);
  EXPECT_EQ(label_of(s.rt.find_active<Lamp>()), "(none)");
  EXPECT_EQ(labels_of(s.rt.find_components<Named>(true)), " c a inner lamp b g hl");
  s.inner.require<Lamp>().set_enabled(true);
  EXPECT_EQ(label_of(s.rt.find_active<Lamp>()), "lamp");
  s.kill(s.inner.require<Lamp>());
  EXPECT_EQ(labels_of(s.rt.find_components<Named>(true)), " c a inner b g hl");
  s.rt.run_frame();
  EXPECT_EQ(labels_of(s.rt.find_components<Component>(true)), " c a inner b g hl");
  s.add<Lamp>(s.beta, "late");
  EXPECT_EQ(labels_of(s.rt.find_components<Component>(true)), " c a inner b late g hl");
  EXPECT_EQ(answers(s, Asked::Cached), answers(s, Asked::Walked));
}

// Hooks search in the middle of each change: an object hidden, shown, moved,
// destroyed with what is below it, a component disabled or destroyed, a whole
// scene switched. At every hook the cached answers are what a walk gives.
TEST(ComponentQueriesInHooks, SearchesFromHooksMidChangeAnswerAsAWalk) {
  Scene s;
  // First on some objects, after the beacons on others, and below them.
  SceneObject& watch = s.rt.create_object("watch", &s.alpha);
  checker(s, watch);
  s.add(watch, "w");
  checker(s, s.alpha);
  checker(s, s.inner);
  checker(s, s.haunt);
  checker(s, s.lead);
  s.add<Lamp>(s.rt.create_object("late", &s.inner), "late");
  checker(s, *s.inner.find_child("late"));
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"hide a parent", [&] { s.alpha.set_active(false); }},
      {"show it", [&] { s.alpha.set_active(true); }},
      {"show a hidden one", [&] { s.ghost.set_active(true); }},
      {"move below a hidden one",
       [&] {
         s.ghost.set_active(false);
         s.inner.set_parent(&s.ghost);
       }},
      {"move back out", [&] { s.inner.set_parent(&s.alpha); }},
      {"disable", [&] { s.inner.require<Checker>().set_enabled(false); }},
      {"enable", [&] { s.inner.require<Checker>().set_enabled(true); }},
      {"destroy a component",
       [&] {
         s.kill(s.inner.require<Lamp>());
         s.kill(s.inner.require<Checker>());
         s.rt.run_frame();
       }},
      {"destroy a subtree",
       [&] {
         s.rt.destroy(s.alpha);
         s.rt.run_frame();
       }},
      {"switch the scene",
       [&] {
         s.beta.keep_across_loads();
         checker(s, s.beta);
         s.rt.switch_scene("next", [&] {
           SceneObject& fresh = s.rt.create_dormant("fresh");
           checker(s, fresh);
           s.add<Lamp>(fresh, "f");
           s.rt.wake(fresh);
         });
         s.rt.run_frame();
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    answers(s, Asked::Cached);
    const int checks = s.checks;
    change();
    EXPECT_GT(s.checks, checks) << "no hook searched";
    EXPECT_EQ(s.mismatches, Labels{});
    s.mismatches.clear();
    EXPECT_EQ(answers(s, Asked::Cached), answers(s, Asked::Walked));
  }
  // The scene's lists go before its runtime does.
  s.rt.for_each_object([](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (auto* checking = dynamic_cast<Checker*>(c.get())) checking->scene = nullptr;
    }
  });
}

// What the cache saves: a panel shown and hidden elsewhere does not walk a
// scene of many objects again for a search it cannot change.
TEST(ComponentQueriesLate, UnrelatedChangesLeaveAWideSearchStanding) {
  Scene s;
  SceneObject& city = s.rt.create_object("city");
  for (int i = 0; i < 200; ++i) s.add<Crate>(s.rt.create_object("block", &city), "block");
  SceneObject& dialog = s.rt.create_object("dialog");
  s.add(dialog, "dialog");
  ASSERT_EQ(label_of(s.rt.find_active<Lamp>()), "lamp");
  const std::uint64_t fills = s.rt.search_fills();
  for (int i = 0; i < 10; ++i) {
    dialog.set_active(i % 2 == 1);
    dialog.set_tag(i % 2 ? "Untagged" : "open");
    s.rt.run_frame();
    EXPECT_EQ(label_of(s.rt.find_active<Lamp>()), "lamp");
  }
  EXPECT_EQ(s.rt.search_fills(), fills);
  s.inner.set_active(false);
  EXPECT_EQ(label_of(s.rt.find_active<Lamp>()), "(none)");
  EXPECT_EQ(s.rt.search_fills(), fills + 1);
}

// The contacts' repeat check reads scene_version: it goes up with every change
// of the scene's shape as before, whatever the searches kept.
TEST(ComponentQueriesLate, TheSceneVersionGoesUpWithEveryChange) {
  Scene s;
  const std::vector<std::function<void()>> changes{
      [&] { s.rt.create_object("made"); },
      [&] { s.beta.set_tag("spare"); },
      [&] { s.beta.set_active(false); },
      [&] { s.beta.set_active(true); },
      [&] { s.inner.set_parent(&s.beta); },
      [&] { s.add<Crate>(s.beta, "x"); },
      [&] { s.lead.require<Crate>().set_enabled(false); },
      [&] { s.rt.destroy(s.beta.require<Crate>()); },
      [&] { s.rt.destroy(s.alpha); },
      [&] { s.rt.run_frame(); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const std::uint64_t version = s.rt.scene_version();
    changes[i]();
    EXPECT_GT(s.rt.scene_version(), version) << "change " << i;
  }
}

// Hooks that run while an object is destroyed may search and find what is
// about to be freed; what the runtime keeps of that search must go with it.
TEST(ComponentQueriesInHooks, ASearchDuringADestroyKeepsNothingFreed) {
  Scene s;
  SceneObject& doomed = s.rt.create_object("doomed", &s.lead);
  doomed.add<Asker>().heard = &s.heard;
  s.add(doomed, "doomed");
  s.add(s.rt.create_object("below", &doomed), "below");
  ASSERT_EQ(label_of(s.rt.find_component<Beacon>()), "doomed");

  s.rt.destroy(doomed);
  s.rt.run_frame();

  // The hooks' searches did find the beacons on their way out.
  EXPECT_EQ(s.heard, (Labels{"hidden doomed", "hidden below", "hidden a", "hidden inner",
                             "hidden lamp", "hidden b", "hidden g", "hidden hl", "destroyed doomed",
                             "destroyed below", "destroyed a", "destroyed inner", "destroyed lamp",
                             "destroyed b", "destroyed g", "destroyed hl"}));
  EXPECT_EQ(answers(s, Asked::Cached), answers(s, Asked::Walked));
  EXPECT_EQ(label_of(s.rt.find_component<Beacon>(true)), "a");
}

// The same when a whole scene goes: every list the leaving scene's hooks
// filled goes with it, and the kept object's components are still found.
TEST(ComponentQueriesInHooks, ASearchDuringASceneSwitchKeepsNothingFreed) {
  Scene s;
  s.lead.add<Asker>().heard = &s.heard;
  s.beta.keep_across_loads();
  s.rt.switch_scene("next", [&] { s.add<Lamp>(s.rt.create_object("fresh"), "f"); });
  s.rt.run_frame();
  EXPECT_FALSE(s.heard.empty());
  EXPECT_EQ(answers(s, Asked::Cached), answers(s, Asked::Walked));
  EXPECT_EQ(labels_of(s.rt.find_components<Beacon>(true)), " b f");
}

}  // namespace
}  // namespace curb::testing
