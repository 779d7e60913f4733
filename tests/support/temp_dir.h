#pragma once

#include "engine/core/scratch_folder.h"

namespace curb::testing {

// A fresh directory, removed with everything in it when it goes out of scope.
class TempDir : public ScratchFolder {
 public:
  TempDir() : ScratchFolder("curb-test") {}
};

}  // namespace curb::testing
