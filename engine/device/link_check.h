#pragma once

#include <string>
#include <string_view>

namespace curb {

// Why `url` may not leave the game, or "" when it is a plain http or https
// address with a sane host. The game's links come from settings; a bad settings
// file must never turn into a local file, a script or an option of the opener.
std::string link_problem(std::string_view url);

// `text` fit for one log line: control characters, non-ASCII bytes and the
// backslash written as escapes, so a hostile text cannot forge log lines.
std::string printable(std::string_view text);

}  // namespace curb
