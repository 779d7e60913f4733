#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "engine/core/runtime.h"
#include "engine/scene/schema.h"
#include "tests/support/probe.h"
#include "tests/support/temp_dir.h"

namespace curb::console::testing {

using curb::testing::TempDir;

using curb::testing::Probe;

// A runtime with the Probe type and a console on it. `ask` checks what every
// answer must be (one line of JSON with "ok" first) and returns it parsed.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { curb::testing::register_probe(schemas(rt)); }

  nlohmann::ordered_json ask(std::string_view line) {
    const std::string answer = console.handle(line);
    EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
    auto json = nlohmann::ordered_json::parse(answer);
    EXPECT_TRUE(json.is_object()) << answer;
    EXPECT_EQ(json.begin().key(), "ok") << answer;
    return json;
  }
  // The answer of a command that must succeed, without "ok".
  nlohmann::ordered_json ok(std::string_view line) {
    auto json = ask(line);
    EXPECT_EQ(json["ok"], true) << line << " -> " << json.dump();
    json.erase("ok");
    return json;
  }
  // The error of a command that must fail.
  std::string fail(std::string_view line) {
    auto json = ask(line);
    EXPECT_EQ(json["ok"], false) << line << " -> " << json.dump();
    EXPECT_EQ(json.size(), 2u) << json.dump();
    return json.value("error", "");
  }

  TempDir temp;  // first: it outlives whatever the runtime keeps open in it
  Runtime rt;
  Console console{rt};
};

}  // namespace curb::console::testing
