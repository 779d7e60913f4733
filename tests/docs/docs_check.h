#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace curb::testing {

// What the docs of a tree (`root`/docs/*.md) name that the tree does not
// have, one line a finding: "docs/architecture.md:12: `engine/core/gone.h`
// is no path of the repository".

// Paths: every inline code that reads as a repository path (it has a slash or
// a file's ending). One with no folder before it is looked for in the folders
// named earlier in its section, and in content/.
std::vector<std::string> unknown_paths(const std::filesystem::path& root);

// `Type::member`, `curb::Type` and `curb::function(...)`: the type is defined
// in a header of engine/, game/, app/ or tests/support/, and the member is
// named in that header.
std::vector<std::string> unknown_names(const std::filesystem::path& root);

// `Suite.Name`: a test of that name in tests/.
std::vector<std::string> unknown_tests(const std::filesystem::path& root);

// The includes between folders of engine/ and game/ against the table of
// docs/architecture.md headed "| folder | includes |": an include the table
// does not allow, an edge it draws that no include has, a folder it lacks.
std::vector<std::string> include_edges_off_the_map(const std::filesystem::path& root);

}  // namespace curb::testing
