#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/options.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"

namespace curb::app {

// The game cannot start: a log file, the preferences store or the content is
// unusable. main prints it and exits with kExitFailed.
class StartupError : public std::runtime_error {
 public:
  explicit StartupError(const std::string& what) : std::runtime_error(what) {}
};

// `--content DIR`, or the installed content beside the executable, or the
// repository's content folder this build was made from (see content_folder.h).
std::filesystem::path content_dir(const Options& options);

// The runtime every mode that plays shares: logs to standard error or
// `--log FILE`, the random seed, every schema, the preferences store and the
// scene loader over the content folder.
std::unique_ptr<Runtime> start_runtime(const Options& options, std::unique_ptr<Clock> clock);

}  // namespace curb::app
