/*
 * Gives the physics tests a runtime with predictable time, short helpers to build a scene, and a
 * component that records contacts. A test adds bodies and colliders through PhysicsTest, runs
 * frames, then reads positions or asks a ContactLog what its object was told. Every hook of the
 * log ends in note, which stores the event; count, first and story only read that list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace curb::testing {

struct ContactEvent {
  ContactKind kind;
  // Kept as text, so it can still be compared after the other object has been destroyed.
  std::string other;
  Contact contact;
  std::int64_t frame;
  // Where the receiving object was when told.
  glm::vec3 position;
};

// Keeps every contact report its object receives, in order.
class ContactLog : public Component {
 public:
  static constexpr const char* kTypeName = "ContactLog";
  std::vector<ContactEvent> events;

  void on_trigger_enter(const Contact& c) override { note(ContactKind::TriggerEnter, c); }
  void on_trigger_stay(const Contact& c) override { note(ContactKind::TriggerStay, c); }
  void on_trigger_exit(const Contact& c) override { note(ContactKind::TriggerExit, c); }
  void on_collision_enter(const Contact& c) override { note(ContactKind::CollisionEnter, c); }
  void on_collision_stay(const Contact& c) override { note(ContactKind::CollisionStay, c); }
  void on_collision_exit(const Contact& c) override { note(ContactKind::CollisionExit, c); }

  int count(ContactKind kind) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind ? 1 : 0;
    return n;
  }
  // Null if there was none. The pointer leads into events, so it's valid only until the next
  // report is added or the list is cleared.
  const ContactEvent* first(ContactKind kind) const {
    for (const auto& e : events) {
      if (e.kind == kind) return &e;
    }
    return nullptr;
  }
  // The reports with the stays of a run folded: "enter other", "stay other" ...
  std::vector<std::string> story() const {
    // Only neighbours are folded. Stays from two objects that take turns, such as a, b, a, remain
    // three lines.
    std::vector<std::string> lines;
    for (const auto& e : events) {
      std::string line = std::string(kNames[static_cast<int>(e.kind)]) + " " + e.other;
      if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return lines;
  }

 private:
  // Indexed by the value of ContactKind, so the order here must follow that enum.
  static constexpr const char* kNames[] = {"trigger enter",   "trigger stay",   "trigger exit",
                                           "collision enter", "collision stay", "collision exit"};
  void note(ContactKind kind, const Contact& c) {
    events.push_back({kind, c.other ? c.other->name() : "(gone)", c, runtime().time().frame(),
                      object().position()});
  }
};

// A runtime of one fixed physics step a frame.
class PhysicsTest : public ::testing::Test {
 protected:
  // With 0.02 seconds a frame, run_frames(50) is one second of simulated time.
  PhysicsTest() { rt.manual_clock()->set_frame_seconds(0.02); }

  // The position is in the world for a child too: a child made at y = 10 under a parent at y = 10
  // sits on its parent, not at 20.
  SceneObject& make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
    SceneObject& o = rt.create_object(name, parent);
    o.set_position(position);
    return o;
  }
  // The fields are written after add but before a frame runs, so the first step already uses them.
  BoxCollider& box(SceneObject& o, glm::vec3 size, bool trigger = false) {
    BoxCollider& c = o.add<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    return c;
  }
  RigidBody& body(SceneObject& o, bool kinematic = false) {
    RigidBody& b = o.add<RigidBody>();
    b.is_kinematic = kinematic;
    return b;
  }
  // A static slab whose top is at y = 0.
  SceneObject& ground() {
    SceneObject& g = make("ground", {0, -0.5f, 0});
    box(g, {40, 1, 40});
    return g;
  }

  Runtime rt;
};

}  // namespace curb::testing
