#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/console/console_process.h"
#include "tests/support/temp_dir.h"

namespace curb::console::testing {
namespace {

using curb::testing::TempDir;
using nlohmann::ordered_json;

struct Example {
  int line;  // in the page, from 1
  std::string command;
  std::string answer;
};

// The page's examples from its first command on: in an indented block, a line
// without braces is a command and the line after it its answer.
std::vector<Example> examples(const std::string& page) {
  std::istringstream in(page);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<Example> found;
  bool started = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "## Answers for bad input") started = true;
    if (!started || !lines[i].starts_with("    ") || lines[i].starts_with("    {")) continue;
    const std::string answer = i + 1 < lines.size() ? lines[i + 1] : "";
    found.push_back({static_cast<int>(i + 1), lines[i].substr(4),
                     answer.starts_with("    {") ? answer.substr(4) : ""});
  }
  return found;
}

// The same keys in the same order and values of the same kinds. A list as long
// as the one shown matches it item by item; a list of another length has every
// item like the first one shown; an empty list is shown only for an empty one.
bool same_shape(const ordered_json& actual, const ordered_json& shown) {
  if (shown.is_number()) return actual.is_number();
  if (actual.type() != shown.type()) return false;
  if (shown.is_object()) {
    if (actual.size() != shown.size()) return false;
    auto a = actual.begin();
    for (auto s = shown.begin(); s != shown.end(); ++s, ++a) {
      if (a.key() != s.key() || !same_shape(*a, *s)) return false;
    }
    return true;
  }
  if (shown.is_array()) {
    if (shown.empty() != actual.empty()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      if (!same_shape(actual[i], shown[actual.size() == shown.size() ? i : 0])) return false;
    }
  }
  return true;
}

TEST(ConsoleDocs, EveryExampleRunsOnTheShippedGameAndAnswersAsShown) {
  std::ifstream page_file(std::string(CURB_SOURCE_DIR) + "/docs/console.md");
  std::stringstream page;
  page << page_file.rdbuf();
  const std::vector<Example> shown = examples(page.str());
  ASSERT_FALSE(shown.empty());
  std::string script;
  for (const Example& e : shown) script += e.command + "\n";

  TempDir dir;
  const ChildRun run = ConsoleProcess(dir, {"--prefs", dir.file("prefs.db")}, script).finish();
  EXPECT_EQ(run.code, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), shown.size()) << run.errors;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Example& e = shown[i];
    SCOPED_TRACE("docs/console.md:" + std::to_string(e.line) + ": " + e.command);
    ASSERT_FALSE(e.answer.empty()) << "the example shows no answer";
    const auto expected = ordered_json::parse(e.answer);
    const auto actual = ordered_json::parse(run.answers[i]);
    EXPECT_EQ(actual["ok"], expected["ok"]) << run.answers[i];
    // What a refusal says is part of the page's promise, word for word.
    if (expected["ok"] == false) {
      EXPECT_EQ(actual, expected);
    }
    EXPECT_TRUE(same_shape(actual, expected))
        << "  got:   " << run.answers[i] << "\n  shown: " << e.answer;
  }
}

}  // namespace
}  // namespace curb::console::testing
