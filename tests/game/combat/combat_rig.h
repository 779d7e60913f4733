#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/schema.h"
#include "game/combat/BagInstantiate.h"
#include "game/combat/EnemyController.h"
#include "game/combat/Fight.h"
#include "game/combat/Level12Data.h"
#include "game/mission/GameManager.h"
#include "game/mission/TalkingGuyScript.h"
#include "tests/support/game_runtime.h"

namespace game::testing {

// The fixtures' mission arena, loaded under one of its names, with the first
// character chosen: the manager, the walker "Hero" with Fight, the contact,
// two enemies "Thug 1" and "Thug 2" far from him, bags and dealing points.
struct CombatRig : ::testing::Test, curb::testing::GameRuntime {
  void SetUp() override {
    load_scenes_from(curb::testing::fixture("combat"));
    prefs->set_int("Vehicle", 1);
    prefs->set_int("Level", 1);
  }

  void enter(const std::string& scene = "Arena") {
    ASSERT_TRUE(rt.service<curb::SceneLoader>().load(scene));
    rt.run_frames(2);
    ASSERT_EQ(rt.scene_name(), scene);
  }

  GameManager& gm() { return *GameManager::instance; }
  curb::SceneObject& object(const char* name) { return *rt.find_by_name(name); }
  curb::SceneObject& hero() { return object("Hero"); }
  Fight& fight() { return *hero().get<Fight>(); }
  curb::SceneObject& thug(int n) { return object(n == 1 ? "Thug 1" : "Thug 2"); }
  EnemyController& enemy(int n) { return *thug(n).get<EnemyController>(); }
  bool shown(const char* name) { return object(name).active_in_hierarchy(); }
  bool logged(const std::string& line) { return rt.debug_log().contains(line); }

  // What the physics step reports to the hero about `other`.
  void touch(curb::ContactKind kind, curb::SceneObject& other) {
    curb::report_contact(rt, kind, hero(), other);
  }
  // What it reports to enemy `n` about the hero.
  void sense(curb::ContactKind kind, int n) { curb::report_contact(rt, kind, thug(n), hero()); }
  // The hero `distance` units in front of enemy `n`.
  void stand_off(int n, float distance) {
    hero().set_position(thug(n).position() + glm::vec3(0, 0, distance));
  }
  float gap(int n) { return glm::distance(hero().position(), thug(n).position()); }
};

}  // namespace game::testing
