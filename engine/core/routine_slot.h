#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/routine.h"

namespace curb {

class Component;
class WaitQueue;

// A started routine as the scheduler keeps it.
struct RoutineSlot {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::shared_ptr<bool> owner_alive;
  // Start order: routines due on the same frame resume in it.
  std::uint64_t seq = 0;
  std::int64_t wait_frame = 0;
  std::string_view name;
  // On a clock: when it is due, the queue it sits in and its place there.
  double due = 0;
  WaitQueue* queue = nullptr;
  std::size_t queue_index = 0;
  // A routine awaiting a child, and the child it awaits.
  RoutineSlot* parent = nullptr;
  RoutineSlot* child = nullptr;
  std::size_t store_index = 0;
  bool running = false;
  bool finished = false;
  // Listed among the routines looked at every frame (next frame, a condition).
  bool per_frame = false;
  // Created by a member of an object other than its owner.
  bool foreign = false;
};

}  // namespace curb
