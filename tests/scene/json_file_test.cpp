#include "engine/scene/json_file.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/scene/scene_issue.h"
#include "tests/support/temp_dir.h"

namespace curb::testing {
namespace {

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ContentText, IsTheWholeFileByteForByte) {
  TempDir dir;
  // Longer than one read, with every byte value, a zero among them.
  std::string long_text;
  // 7 shares no factor with 256, so every run of 256 steps goes through all byte values, starting
  // with zero.
  for (int i = 0; i < 100000; ++i) long_text += static_cast<char>(i * 7 % 256);
  // An empty file is a valid read that gives an empty text, not an error.
  const std::string rows[] = {"", "{\"objects\": []}\n", long_text};
  for (const std::string& text : rows) {
    write(dir.file("scene.json"), text);
    EXPECT_EQ(read_content_text(dir.file("scene.json"), "scenes/scene.json"), text)
        << text.size() << " bytes";
  }
}

TEST(ContentText, WhatCannotBeReadIsNamed) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("folder.json"));
  // Nothing writes into the pipe: reading it would wait for ever.
  ASSERT_EQ(mkfifo(dir.file("pipe.json").c_str(), 0600), 0);
  struct Row {
    const char* name;
    std::string message;
  };
  const Row rows[] = {
      {"absent.json", "missing file: expected " + dir.file("absent.json")},
      {"folder.json", "is a folder: expected a file at " + dir.file("folder.json")},
      {"pipe.json", "missing file: expected " + dir.file("pipe.json")},
  };
  for (const Row& row : rows) {
    try {
      read_content_text(dir.file(row.name), row.name);
      ADD_FAILURE() << row.name << " was read";
    } catch (const SceneFileError& e) {
      ASSERT_EQ(e.issues().size(), 1u) << row.name;
      EXPECT_EQ(e.issues()[0].file, row.name);
      // The path stays empty because the issue is about the file as a whole, not a place in its
      // JSON.
      EXPECT_EQ(e.issues()[0].path, "");
      EXPECT_EQ(e.issues()[0].message, row.message);
    }
  }
}

// The tree built from the reader's events is the library's own, comments aside.
TEST(ContentJson, IsTheTreeTheLibraryReads) {
  const char* rows[] = {
      R"({"objects": [{"name": "Car", "position": [1, -2.5, 3e2], "children": []}]})",
      R"([[], {}, [[1, [2]], {"a": {"b": [true, false, null]}}], "last"])",
      R"({"name": "first", "name": "second"})",  // a key given twice keeps its last value
      R"({"big": 18446744073709551615, "negative": -9223372036854775808, "text": "\u00e9\n"})",
      R"(// a scene
         {"a": /* inline */ 1})",
      "42",
  };
  for (const char* text : rows) {
    EXPECT_EQ(parse_content_json(text, "scenes/a.json"),
              nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true))
        << text;
  }
}

}  // namespace
}  // namespace curb::testing
