#include "engine/anim/animator.h"

#include <algorithm>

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

void Animator::on_shown() {
  set_.clear();
  playing_.reset();
  waiting_.reset();
  time_ = 0;
  next_event_ = 0;
  ++serial_;
}

void Animator::on_late_frame() {
  // The clip started by this frame's parameters begins at the end of the frame,
  // so it advances from the next frame on.
  advance(runtime().time().delta());
  consume_parameters();
}

const AnimClip* Animator::find_clip(std::string_view parameter) const {
  auto it = std::find_if(clips.begin(), clips.end(),
                         [&](const AnimClip& c) { return c.parameter == parameter; });
  return it == clips.end() ? nullptr : &*it;
}

void Animator::consume_parameters() {
  std::vector<std::string> set;
  set.swap(set_);
  for (const std::string& parameter : set) {
    const AnimClip* clip = find_clip(parameter);
    if (!clip) continue;
    if (playing_ && playing_->parameter == parameter) continue;
    if (waiting_ && waiting_->parameter == parameter) continue;
    if (playing_) {
      waiting_ = *clip;
    } else {
      start(*clip);
    }
  }
}

void Animator::start(const AnimClip& clip) {
  playing_ = clip;
  time_ = 0;
  next_event_ = 0;
  ++serial_;
}

void Animator::advance(float seconds) {
  if (!playing_ || seconds <= 0) return;
  time_ += seconds;
  const unsigned serial = serial_;
  while (next_event_ < playing_->events.size() && playing_->events[next_event_].time <= time_) {
    const AnimEvent event = playing_->events[next_event_++];
    fire(event);
    // The event hid or disabled this animator, or changed what it plays.
    if (serial != serial_ || !active()) return;
  }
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

void Animator::fire(const AnimEvent& event) {
  const std::string hook = "animation event " + event.call;
  Component* target = nullptr;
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
