/*
 * Tries the installed folder worked out from the executable's path, then the build's source
 * folder, and throws when neither holds a manifest.
 */
#include "app/content_folder.h"

#include "app/startup.h"

namespace curb::app {
namespace {

bool holds_content(const std::filesystem::path& folder) {
  // An error while looking, such as a folder closed to the user, counts as no manifest.
  std::error_code ignored;
  return std::filesystem::is_regular_file(folder / "scenes.json", ignored);
}

}  // namespace

std::filesystem::path find_content_folder(const std::filesystem::path& executable,
                                          const std::filesystem::path& source_content) {
  // /opt/bin/curbstone gives /opt/share/curbstone; ".." is folded as text, without asking the
  // disk.
  const std::filesystem::path installed =
      (executable.parent_path() / ".." / "share" / "curbstone").lexically_normal();
  if (holds_content(installed)) return installed;
  if (holds_content(source_content)) return source_content;
  throw StartupError("no content folder: looked in " + installed.string() + " and " +
                     source_content.string() + " (--content DIR names one)");
}

std::filesystem::path running_executable() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

}  // namespace curb::app
