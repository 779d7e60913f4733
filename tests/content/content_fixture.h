#pragma once

#include "tests/support/shipped_console.h"

namespace content_test {

using ShippedGame = curb::testing::ShippedConsole;

}  // namespace content_test
