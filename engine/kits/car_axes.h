#pragma once

namespace curb {

// The control-state axes a drivable car reads, written by the window's keys, the
// car control panel, the console or the bot.
// Forward drive, -1 (full reverse) to 1 (full ahead).
inline constexpr const char* kThrottleAxis = "Throttle";
// Brake pedal, 0 to 1; held at a standstill it backs the car up.
inline constexpr const char* kBrakeAxis = "Brake";
// Steering, -1 (full left) to 1 (full right).
inline constexpr const char* kSteeringAxis = "Steering";

}  // namespace curb
