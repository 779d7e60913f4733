#pragma once

#include <filesystem>

namespace curb::app {

// The content folder a run reads when no `--content DIR` names one: the one an
// installed game keeps beside its executable (`../share/curbstone`), else
// `source_content`, the repository's folder the build was made from, so a
// developer's build plays without installing. A folder counts once it holds
// its manifest (scenes.json). With neither, a StartupError naming both places.
std::filesystem::path find_content_folder(const std::filesystem::path& executable,
                                          const std::filesystem::path& source_content);

// The running executable's own file, links resolved.
std::filesystem::path running_executable();

}  // namespace curb::app
