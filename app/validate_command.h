#pragma once

#include "app/options.h"

namespace curb::app {

// `curbstone validate [FILE...]`: prints every problem of every manifest scene
// (or of the files named) on standard output, then a summary line. kExitFailed
// when there is any.
int run_validate(const Options& options);

}  // namespace curb::app
