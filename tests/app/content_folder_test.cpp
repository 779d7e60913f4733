/*
 * Checks where the game looks for its content: first in share/curbstone of the prefix the
 * executable sits in, then in the source tree's folder, taking a folder only if it holds
 * scenes.json. The first two tests call find_content_folder on made-up folders. The last one runs
 * the built program from such a prefix, and so also covers how it learns its own path.
 */
#include "app/content_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using curb::app::find_content_folder;
using curb::app::StartupError;

// A prefix laid out as an installed game: games/curbstone and, when asked,
// share/curbstone with or without its manifest; beside it a source tree's
// content folder.
struct Layout {
  // Stays the first member: members are initialised in the order declared, and the three paths
  // below are built from it. None of them exists on disk until a test creates it.
  curb::testing::TempDir root;
  fs::path executable = root.path() / "usr" / "games" / "curbstone";
  fs::path installed = root.path() / "usr" / "share" / "curbstone";
  fs::path source = root.path() / "src" / "content";
};

void make_content(const fs::path& folder, bool with_manifest) {
  fs::create_directories(folder);
  if (with_manifest) std::ofstream(folder / "scenes.json") << "{}";
}

TEST(ContentFolderTest, TheInstalledFolderComesFirstThenTheSourceTree) {
  struct Case {
    const char* what;
    bool installed;           // share/curbstone exists
    bool installed_manifest;  // and holds scenes.json
    bool source;
    bool expect_installed;
  };
  const Case cases[] = {
      {"an installed game beside a source tree plays what is installed", true, true, true, true},
      {"an installed game alone", true, true, false, true},
      {"a developer's build plays the source tree's content", false, false, true, false},
      {"a half-removed install without its manifest is passed over", true, false, true, false},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so folders created for one case cannot satisfy the search in the
    // next.
    Layout layout;
    if (c.installed) make_content(layout.installed, c.installed_manifest);
    if (c.source) make_content(layout.source, true);
    EXPECT_EQ(find_content_folder(layout.executable, layout.source),
              c.expect_installed ? layout.installed : layout.source)
        << c.what;
  }
}

TEST(ContentFolderTest, WithNoContentAnywhereOneLineNamesBothPlaces) {
  Layout layout;
  // The installed folder exists but lacks scenes.json, and the source folder is never made, so
  // both places are turned down for different reasons.
  make_content(layout.installed, false);
  try {
    find_content_folder(layout.executable, layout.source);
    FAIL() << "found content where there is none";
  } catch (const StartupError& e) {
    EXPECT_EQ(std::string(e.what()), "no content folder: looked in " + layout.installed.string() +
                                         " and " + layout.source.string() +
                                         " (--content DIR names one)");
  }
}

// The executable itself, placed in a prefix the way an install places it,
// reads the content beside it: the fixtures' content, which validate can tell
// from the shipped one by its missing scene file.
TEST(ContentFolderTest, TheExecutableInAPrefixReadsTheContentBesideIt) {
  Layout layout;
  fs::create_directories(layout.executable.parent_path());
  std::error_code linked;
  // The error_code form reports failure instead of throwing, as when the temporary folder is on
  // another filesystem, where hard links cannot reach; then the file is copied. A symbolic link
  // would not do, since it can resolve back to the build folder.
  fs::create_hard_link(CURBSTONE_BIN, layout.executable, linked);
  if (linked) fs::copy_file(CURBSTONE_BIN, layout.executable);
  fs::create_directories(layout.installed.parent_path());
  // Copying a folder creates the target itself but not its parents, hence the line above; without
  // the recursive option, subfolders would be left out.
  fs::copy(std::string(CURB_FIXTURES) + "/scene", layout.installed, fs::copy_options::recursive);

  const auto run = [&](const std::string& args) {
    return curb::testing::run_program("XDG_DATA_HOME='" + layout.root.file("data") + "' '" +
                                      layout.executable.string() + "' " + args);
  };
  const auto installed = run("validate");
  EXPECT_EQ(installed.code, 1) << installed.out;
  EXPECT_NE(installed.out.find("/scenes/5/file: \"scenes/gone.json\" does not exist"),
            std::string::npos)
      << installed.out;

  // The same executable with the fixtures still beside it now exits with 0, which shows that
  // --content wins over the installed folder.
  const auto named = run("validate --content '" + std::string(CURB_SOURCE_DIR) + "/content'");
  EXPECT_EQ(named.code, 0) << named.out;
  EXPECT_EQ(named.out, "validate: no problems found\n");
}

}  // namespace
