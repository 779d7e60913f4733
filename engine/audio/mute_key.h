#pragma once

namespace curb {

class Runtime;

// The mute key (M in the window, `key mute` on the console): each press turns
// every sound off, or back on at the volumes it had.
void watch_mute_key(Runtime& runtime);

}  // namespace curb
