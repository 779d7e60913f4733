/*
 * Runs the docs checks on two kinds of tree. On the project's own sources at kRoot each check must
 * come back with nothing, so these tests fail as soon as docs and code part ways. On small trees
 * written by DocsCheck the exact findings are compared, their order included, which shows that the
 * checks do notice what is wrong and pass over what is right.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "tests/docs/docs_check.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

using Findings = std::vector<std::string>;

const std::filesystem::path kRoot = CURB_SOURCE_DIR;

// Joined into one string so that a failed comparison with "" prints the findings one to a line.
std::string lines(const Findings& findings) {
  std::string text;
  for (const std::string& f : findings) text += f + "\n";
  return text;
}

TEST(Docs, EveryPathTheyNameIsThere) {
  EXPECT_EQ(lines(unknown_paths(kRoot)), "");
}

TEST(Docs, EveryTypeMemberAndFunctionTheyNameIsThere) {
  EXPECT_EQ(lines(unknown_names(kRoot)), "");
}

TEST(Docs, EveryTestTheyNameIsThere) {
  EXPECT_EQ(lines(unknown_tests(kRoot)), "");
}

TEST(Layers, EveryIncludeBetweenFoldersIsAnEdgeTheDocsDraw) {
  EXPECT_EQ(lines(include_edges_off_the_map(kRoot)), "");
}

// A small tree of its own, with a doc naming what is there and what is not.
class DocsCheck : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = tree.path() / name;
    // An ofstream creates no folders, so they are made first. The stream is a temporary that
    // closes at the end of its statement, leaving the file complete for the check that reads it.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  TempDir tree;
};

TEST_F(DocsCheck, NamesWhatTheTreeLacks) {
  write("engine/core/runtime.h",
        "class Runtime : public Base {\n  void run_frame();\n};\nvoid post();\n");
  write("content/scenes.json", "{}");
  write("tests/core/runtime_test.cpp", "TEST_F(Lifecycle, FrameOrderIsFixed) {}\n");
  // The expected line numbers count from the first heading: the blank line is 5, the fence takes 6
  // to 8, `## Two` is 9.
  write("docs/a.md",
        "## One\n"
        "`engine/core/runtime.h` and `runtime.h` beside it; `scenes.json` of the content.\n"
        "`engine/core/gone.h`, `gone.h`, and a wrapped `Runtime::\nrun_frame()`.\n"
        "\n"
        "```\n`engine/inside/a/fence.h`\n```\n"
        "## Two\n"
        "`runtime.h` again, with no folder before it in this section; `engine/core/*.h`.\n"
        "`Runtime::gone`, `Missing::x`, `curb::Runtime`, `curb::post()`, `curb::absent(1)`.\n"
        "`Lifecycle.FrameOrderIsFixed`, `Lifecycle.Gone`; `/Canvas/Time` and `T::member`.\n");
  EXPECT_EQ(unknown_paths(tree.path()),
            (Findings{"docs/a.md:3: `engine/core/gone.h` is no path of the repository",
                      "docs/a.md:3: `gone.h` is no path of the repository",
                      "docs/a.md:10: `runtime.h` is no path of the repository"}));
  // The wrapped `Runtime::run_frame()` passes, and `T::member` is skipped because the pattern
  // wants a type name of two characters or more.
  EXPECT_EQ(unknown_names(tree.path()),
            (Findings{"docs/a.md:11: `Runtime::gone` names Runtime::gone, which Runtime has not",
                      "docs/a.md:11: `Missing::x` names Missing, which no header defines",
                      "docs/a.md:11: `curb::absent(1)` calls absent, which no header declares"}));
  EXPECT_EQ(unknown_tests(tree.path()),
            (Findings{"docs/a.md:12: `Lifecycle.Gone` is no test of tests/"}));
}

TEST_F(DocsCheck, NamesEveryIncludeOffTheMapAndEveryEdgeNoIncludeHas) {
  write("docs/architecture.md",
        "| folder | includes |\n"
        "| --- | --- |\n"
        "| `engine/core/` | nothing of ours |\n"
        "| `engine/scene/` | `engine/core/` |\n"
        "| `game/shell/` | `engine/core/`, `engine/scene/` |\n"
        "\nAfter the table.\n");
  // Only the third include is an edge: <vector> is not in quotes and b.h lies in the same folder.
  write("engine/core/a.h",
        "#include <vector>\n#include \"engine/core/b.h\"\n#include \"engine/scene/c.h\"\n");
  write("engine/scene/c.h", "#include \"engine/core/a.h\"\n#include \"app/startup.h\"\n");
  // A folder missing from the table yields two findings, one for its include and one for the row
  // it lacks.
  write("engine/ui/d.h", "#include \"engine/core/a.h\"\n");
  write("game/shell/e.cpp", "#include \"game/shell/e.h\"\n#include \"engine/core/a.h\"\n");
  EXPECT_EQ(
      include_edges_off_the_map(tree.path()),
      (Findings{
          "engine/core/a.h:3: includes \"engine/scene/c.h\", an edge engine/core -> engine/scene "
          "that docs/architecture.md does not allow",
          "engine/scene/c.h:2: includes \"app/startup.h\", an edge engine/scene -> app/startup.h "
          "that docs/architecture.md does not allow",
          "engine/ui/d.h:1: includes \"engine/core/a.h\", an edge engine/ui -> engine/core that "
          "docs/architecture.md does not allow",
          "docs/architecture.md: the layers table has no row for engine/ui/",
          "docs/architecture.md: the layers table says game/shell/ includes engine/scene/, and "
          "nothing there does",
      }));
}

}  // namespace
}  // namespace curb::testing
