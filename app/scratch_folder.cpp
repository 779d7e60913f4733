/*
 * Makes a uniquely named folder on construction, where mkdtemp writes the final name over the X's
 * in pattern, and deletes it on destruction.
 */
#include "app/scratch_folder.h"

#include <stdlib.h>

#include <system_error>

#include "app/startup.h"

namespace curb::app {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "curbstone-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw StartupError("cannot make a scratch folder under " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace curb::app
