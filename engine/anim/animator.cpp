/*
 * Advances clips late in each frame, turning the parameters set since the last update into
 * playing, waiting and looping clips, then into limb rotations. Time moves first and fires due
 * events, parameters are consumed next, and the limbs are posed last from the resulting state.
 * Events run other components' operations, which may hide, disable or restart this same animator,
 * so serial_ marks each change of the playing clip and lets the event loop notice. Limb rest
 * rotations are captured once and outlive a restart.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/scene/schema.h"

namespace curb {

void Animator::set_bool(std::string_view parameter, bool value) {
  auto it = std::find(set_.begin(), set_.end(), parameter);
  if (value && it == set_.end()) set_.emplace_back(parameter);
  if (!value && it != set_.end()) set_.erase(it);
}

bool Animator::get_bool(std::string_view parameter) const {
  return std::find(set_.begin(), set_.end(), parameter) != set_.end();
}

// limbs_ and posed_ are kept on purpose: rest rotations must not be sampled again from a posed
// limb, and a true posed_ makes the next update return the limbs to rest. Raising serial_ stops an
// event loop that is still running when an event causes the restart.
void Animator::on_shown() {
  set_.clear();
  playing_.reset();
  waiting_.reset();
  looping_.reset();
  time_ = 0;
  loop_time_ = 0;
  next_event_ = 0;
  ++serial_;
}

void Animator::on_late_frame() {
  // The clip started by this frame's parameters begins at the end of the frame,
  // so it advances from the next frame on.
  const float seconds = runtime().time().delta();
  // Events fire in here, so a parameter set by an event is still consumed in this same frame.
  advance(seconds);
  advance_loop(seconds);
  consume_parameters();
  pose_limbs();
}

const AnimClip* Animator::find_clip(std::string_view parameter) const {
  auto it = std::find_if(clips.begin(), clips.end(),
                         [&](const AnimClip& c) { return c.parameter == parameter; });
  return it == clips.end() ? nullptr : &*it;
}

void Animator::consume_parameters() {
  // The swap empties set_ in one step, so a parameter counts for a single update unless it is set
  // again.
  std::vector<std::string> set;
  set.swap(set_);
  const AnimClip* loop = nullptr;
  for (const std::string& parameter : set) {
    const AnimClip* clip = find_clip(parameter);
    if (!clip) continue;
    if (clip->loop) {
      // Only one loop plays at a time; of several looping parameters, the one set last wins.
      loop = clip;
      continue;
    }
    // With a stance playing and both stance and kick set, the stance is skipped here and the kick
    // takes the waiting slot; without this test a stance set after the kick would push it out.
    if (playing_ && playing_->parameter == parameter) continue;
    if (waiting_ && waiting_->parameter == parameter) continue;
    if (playing_) {
      waiting_ = *clip;
    } else {
      start(*clip);
    }
  }
  if (!loop) {
    looping_.reset();
  } else if (!looping_ || looping_->parameter != loop->parameter) {
    // Only a change of parameter rewinds the loop; the same one set again keeps its loop_time_ and
    // runs on smoothly.
    looping_ = *loop;
    loop_time_ = 0;
  }
}

void Animator::start(const AnimClip& clip) {
  playing_ = clip;
  time_ = 0;
  next_event_ = 0;
  ++serial_;
}

void Animator::advance(float seconds) {
  // An event at time 0 therefore fires on the first step longer than zero, not when the clip
  // starts.
  if (!playing_ || seconds <= 0) return;
  time_ += seconds;
  const unsigned serial = serial_;
  while (next_event_ < playing_->events.size() && playing_->events[next_event_].time <= time_) {
    // A copy, with the index already moved on, because the event may reset playing_ and destroy
    // the list it came from.
    const AnimEvent event = playing_->events[next_event_++];
    fire(event);
    // The event hid or disabled this animator, or changed what it plays.
    if (serial != serial_ || !active()) return;
  }
  // Tested after the events, so one placed exactly at the duration still fires. Time past the end
  // is dropped: a 1.5 second clip that reaches 1.6 starts the next clip at 0, not 0.1.
  if (time_ < playing_->duration) return;
  if (waiting_) {
    AnimClip next = std::move(*waiting_);
    waiting_.reset();
    start(next);
    return;
  }
  playing_.reset();
  time_ = 0;
  ++serial_;
}

void Animator::advance_loop(float seconds) {
  if (!looping_ || seconds <= 0) return;
  // Keeps the remainder so the cycle does not drift: 0.9 plus 0.2 in a 1 second loop goes on from
  // 0.1.
  loop_time_ = std::fmod(loop_time_ + seconds, looping_->duration);
}

void Animator::resolve_limbs() {
  // Set before the search so that the Fault below is thrown once; later updates pose the limbs
  // that were found.
  limbs_resolved_ = true;
  std::string missing;
  for (const AnimClip& clip : clips) {
    for (const LimbTrack& track : clip.limbs) {
      const bool known = std::any_of(limbs_.begin(), limbs_.end(),
                                     [&](const Limb& l) { return l.path == track.limb; });
      if (known) continue;
      SceneObject* limb = object().find_child(track.limb);
      if (!limb) missing += (missing.empty() ? "" : ", ") + track.limb;
      // The rotation is read before this animator first turns the limb, which makes it the rest
      // pose. A missing limb is stored too, so a second clip naming it does not list it again.
      limbs_.push_back(
          Limb{track.limb, limb, limb ? limb->local_rotation() : glm::quat(1, 0, 0, 0)});
    }
  }
  // Said once: the limbs that are there move all the same.
  if (!missing.empty()) throw Fault("no limb " + missing + " under " + object().path());
}

void Animator::pose_limbs() {
  // posed_ grants one more pass after the last clip ends, in which every turn is the identity and
  // the limbs go back to rest.
  if (!posed_ && !playing_ && !looping_) return;
  if (!limbs_resolved_) resolve_limbs();
  for (Limb& limb : limbs_) {
    if (!limb.object) continue;
    glm::quat turn(1, 0, 0, 0);
    if (const LimbTrack* t = looping_ ? looping_->track(limb.path) : nullptr) {
      turn = t->turn_at(loop_time_);
    }
    if (const LimbTrack* t = playing_ ? playing_->track(limb.path) : nullptr) {
      turn = t->turn_at(time_);
    }
    // Built from the stored rest rotation each time, never from the current one, so turns do not
    // add up over frames.
    limb.object->set_local_rotation(limb.rest * turn);
  }
  posed_ = playing_ || looping_;
}

void Animator::fire(const AnimEvent& event) {
  const std::string hook = "animation event " + event.call;
  Component* target = nullptr;
  // Two guards, so a target that cannot be found is charged to this animator and a failing
  // operation to the component that ran it.
  if (!runtime().guard(this, hook.c_str(), [&] { target = &event_target(event); })) return;
  runtime().guard(target, hook.c_str(), [&] { invoke(*target, event.call, event.arg); });
}

Component& Animator::event_target(const AnimEvent& event) const {
  if (!event.target.empty()) {
    if (Component* c = object().get(event.target)) return *c;
    throw Fault("no " + event.target + " on " + object().path());
  }
  SchemaRegistry& registry = schemas(runtime());
  for (const auto& c : object().components()) {
    const Schema* schema = registry.find(c->type_name());
    if (schema && schema->operation(event.call)) return *c;
  }
  throw Fault("no component on " + object().path() + " has an operation " + event.call);
}

}  // namespace curb
