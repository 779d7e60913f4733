#include "game/world/GetPoints.h"

#include <iterator>

#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/instantiate.h"

namespace game {

namespace {

void set_loose(curb::SceneObject& prop) {
  prop.require<curb::RigidBody>().is_kinematic = false;
}

}  // namespace

void GetPoints::on_created() {
  instance = this;
}

void GetPoints::on_started() {
  footballs.clear();
  for (curb::SceneObject* card : runtime().find_all_with_tag("cards")) footballs.emplace_back(card);
}

void GetPoints::on_trigger_enter(const curb::Contact& contact) {
  static const Row rows[] = {
      {"football", 10, &GetPoints::foot, Extra::LooseFootball},
      {"card", 10, &GetPoints::foot, Extra::LooseCards},
      {"cards", 10, &GetPoints::foot, Extra::None},
  };
  score_rows(*contact.other, rows, std::size(rows));
}

void GetPoints::on_collision_enter(const curb::Contact& contact) {
  static const Row rows[] = {
      {"football", 10, &GetPoints::foot, Extra::None},
      {"bottle", 20, &GetPoints::tri, Extra::None},
      {"vlc", 20, &GetPoints::vlc, Extra::None},
      {"box", 20, &GetPoints::tri, Extra::None},
      {"target", 20, &GetPoints::tri, Extra::LeaveEffect},
      {"pipe", 20, &GetPoints::tri, Extra::None},
  };
  score_rows(*contact.other, rows, std::size(rows));
}

void GetPoints::score_rows(curb::SceneObject& other, const Row* rows, std::size_t count) {
  // Each row tests the tag as it is now: the first match re-tags the prop, so
  // one contact scores at most once.
  for (std::size_t i = 0; i < count; ++i) {
    if (other.compare_tag(rows[i].tag)) score_one(other, rows[i]);
  }
}

void GetPoints::score_one(curb::SceneObject& other, const Row& row) {
  (this->*row.feedback)->set_active(true);
  // The cards are set loose after the re-tag, the others' effects come before it.
  if (row.extra != Extra::LooseCards) apply(row.extra, other);
  other.set_tag("Untagged");
  if (row.extra == Extra::LooseCards) apply(row.extra, other);
  score += row.points;
  start_routine(off());
}

void GetPoints::apply(Extra extra, curb::SceneObject& other) {
  switch (extra) {
    case Extra::None:
      return;
    case Extra::LooseFootball:
      set_loose(other);
      return;
    case Extra::LooseCards:
      for (auto& card : footballs) set_loose(*card);
      return;
    case Extra::LeaveEffect:
      other.set_active(false);
      prefab->set_position(other.position());
      curb::instantiate(runtime(), *prefab, other.position(), prefab->rotation());
      return;
  }
}

curb::Routine GetPoints::off() {
  co_await curb::wait_seconds(kFeedbackSeconds);
  // Whichever hit started it, the first routine to end hides every feedback.
  foot->set_active(false);
  tri->set_active(false);
  vlc->set_active(false);
}

}  // namespace game
