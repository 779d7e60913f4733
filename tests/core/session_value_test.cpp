#include "engine/core/session_value.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace curb {
namespace {

// One play session's "has the player pressed Play yet", as the game keeps it.
SessionValue<bool> pressed{false};
SessionValue<std::string> last_level{"none"};

TEST(SessionValue, EachRuntimeKeepsItsOwnFromTheInitialValue) {
  auto first = std::make_unique<Runtime>();
  pressed = true;
  last_level = "Level3";
  {
    Runtime second;
    // The newest runtime on the thread is the current one: a fresh session.
    EXPECT_FALSE(pressed);
    EXPECT_EQ(last_level.get(), "none");
    pressed = true;
    {
      RuntimeScope inside(*first);
      EXPECT_EQ(last_level.get(), "Level3");
      last_level = "Level4";
    }
    EXPECT_EQ(last_level.get(), "none");
  }
  EXPECT_TRUE(pressed);
  EXPECT_EQ(last_level.get(), "Level4");
  first.reset();
  // With no game running it reads as it starts, and cannot be set.
  EXPECT_FALSE(pressed);
  EXPECT_THROW(pressed = true, Fault);
  // A runtime made later starts afresh, whatever ran before it.
  Runtime later;
  EXPECT_FALSE(pressed);
  EXPECT_EQ(last_level.get(), "none");
}

}  // namespace
}  // namespace curb
