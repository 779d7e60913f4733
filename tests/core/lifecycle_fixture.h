#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/recorder.h"

namespace curb::testing {

using Lines = std::vector<std::string>;

// A runtime on the manual clock and the list its Recorders write their hooks
// to. The list comes first so that the runtime's teardown still records.
struct Lifecycle : ::testing::Test {
  Recorder& record(SceneObject& o, std::string name) {
    return testing::record(o, out, std::move(name));
  }

  Lines out;
  Runtime rt;
};

}  // namespace curb::testing
