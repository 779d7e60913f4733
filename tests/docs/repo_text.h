#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace curb::testing {

// A piece of inline code (`...`) of a Markdown file, outside fenced blocks,
// with the line it starts on and the `##` section it is in.
struct InlineCode {
  std::string file;  // as named from the root: "docs/architecture.md"
  int line = 0;
  std::string section;
  std::string text;
};

std::string read_text(const std::filesystem::path& file);

// Every inline code of the Markdown files of `root`/docs, file by file in
// name order, each file top to bottom.
std::vector<InlineCode> docs_inline_code(const std::filesystem::path& root);

// The source files (.h, .cpp) below `root`/`folder`, as named from the root.
std::vector<std::string> source_files(const std::filesystem::path& root, const std::string& folder);

}  // namespace curb::testing
