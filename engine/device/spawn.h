#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace curb {

// Starts `program` (looked up on PATH) with `arg` as its one argument and no
// shell in between, so nothing in `arg` is ever parsed as a command. The child
// reads and writes /dev/null instead of the game's own input and answers (the
// console speaks over them) and inherits none of the game's other files; its
// errors go to the game's standard error. It runs in a session of its own, so
// it outlives the game. Returns the child's id, or -1.
pid_t spawn_with_arg(const std::string& program, const std::string& arg);

// Collects the children in `children` that have ended, without waiting for the
// others, and drops them from the list.
void reap_finished(std::vector<pid_t>& children);

}  // namespace curb
