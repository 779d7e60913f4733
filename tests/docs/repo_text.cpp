/*
 * Supplies the docs checks with their input: whole files as text, the inline code of the Markdown
 * docs, and the list of source files. docs_inline_code cuts each doc into paragraphs and passes
 * them to paragraph_code, which pairs up the backticks. Directory iteration has no fixed order, so
 * both file lists are sorted to keep the findings in the same order on each run.
 */
#include "tests/docs/repo_text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace curb::testing {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  // A file that cannot be opened reads as empty text; no error is raised.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// A paragraph's inline code may wrap onto its next lines; a blank line, a
// heading or a fence ends it.
void paragraph_code(const std::string& name, const std::vector<std::string>& lines,
                    std::size_t first, std::size_t end, const std::string& section,
                    std::vector<InlineCode>& out) {
  bool open = false;
  InlineCode code;
  for (std::size_t i = first; i < end; ++i) {
    for (const char c : lines[i]) {
      if (c != '`') {
        if (open) code.text += c;
        continue;
      }
      open = !open;
      if (open) {
        code = {name, static_cast<int>(i + 1), section, ""};
      } else {
        // Stored only at the closing backtick, so a piece still open when the paragraph ends is
        // dropped.
        out.push_back(code);
      }
    }
    // A line break inside the code becomes one blank: `Runtime::` wrapped before `run_frame()`
    // reads "Runtime:: run_frame()".
    if (open) code.text += ' ';
  }
}

}  // namespace

std::vector<InlineCode> docs_inline_code(const fs::path& root) {
  std::vector<fs::path> docs;
  for (const auto& entry : fs::directory_iterator(root / "docs")) {
    if (entry.path().extension() == ".md") docs.push_back(entry.path());
  }
  std::sort(docs.begin(), docs.end());
  std::vector<InlineCode> out;
  for (const fs::path& doc : docs) {
    const std::string name = "docs/" + doc.filename().string();
    std::vector<std::string> lines;
    std::istringstream text(read_text(doc));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::string section;
    bool fenced = false;
    std::size_t first = 0;
    // Goes one step past the last line so that a paragraph running to the end of the file is
    // handed over too.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
      const bool last = i == lines.size();
      const std::string line = last ? "" : lines[i];
      const bool fence = line.rfind("```", 0) == 0;
      const bool heading = line.rfind("#", 0) == 0;
      if (!fenced && (last || line.empty() || fence || heading)) {
        paragraph_code(name, lines, first, i, section, out);
        first = i + 1;
      }
      if (fence) fenced = !fenced;
      if (fenced || fence) first = i + 1;
      // Set after the paragraph above has been handed over, which therefore keeps the old section.
      // A line starting with # inside a fence changes nothing.
      if (!fenced && heading) section = line;
    }
  }
  return out;
}

std::vector<std::string> source_files(const fs::path& root, const std::string& folder) {
  std::vector<std::string> files;
  // Without this check the iterator would throw for a folder that does not exist.
  if (!fs::is_directory(root / folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const fs::path ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
      // Forward slashes on every platform, as the prefix tests and patterns of the callers expect.
      files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace curb::testing
