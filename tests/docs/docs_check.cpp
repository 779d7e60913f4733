/*
 * Compares what the docs name with what the tree holds and returns one line of text a finding.
 * Three of the checks walk the inline code that docs_inline_code gathers and look it up in the
 * file system, in the texts held by Sources, or in the joined test sources. The fourth reads the
 * layers table into Edges, collects the edges the include lines really make, and compares the two
 * in both directions. All matching is by regular expression on plain text; nothing is parsed as
 * C++.
 */
#include "tests/docs/docs_check.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/docs/repo_text.h"

namespace curb::testing {

namespace fs = std::filesystem;

namespace {

std::string at(const InlineCode& code) {
  return code.file + ":" + std::to_string(code.line) + ": `" + code.text + "` ";
}

// Inline code that reads as a path of the repository: no spaces, quotes,
// calls or placeholders; not absolute, not run from the build folder.
bool looks_like_path(const std::string& t) {
  // The first character may not be a slash, which rules out absolute paths, nor a star, so a
  // pattern needs something before it.
  static const std::regex path(R"([A-Za-z0-9_][A-Za-z0-9_.*/-]*)");
  static const std::regex ending(R"(.*\.(h|cpp|json|md|txt|cmake|wav|png)$)");
  if (!std::regex_match(t, path) || t.rfind("build/", 0) == 0) return false;
  // `engine/core` passes by its slash and `runtime.h` by its ending; a bare `Runtime` has neither
  // and is left alone.
  return t.find('/') != std::string::npos || std::regex_match(t, ending);
}

// A path, or a pattern with `*` in its last part, that names something below `base`.
bool names_something(const fs::path& base, const std::string& t) {
  const auto star = t.find('*');
  if (star == std::string::npos) return fs::exists(base / t);
  const fs::path pattern(t);
  const fs::path folder = base / pattern.parent_path();
  if (!fs::is_directory(folder)) return false;
  std::string glob = pattern.filename().string();
  std::string expression;
  for (const char c : glob)
    expression += c == '*' ? std::string(".*") : c == '.' ? "\\." : std::string(1, c);
  const std::regex match(expression);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), match)) return true;
  }
  return false;
}

// The headers and sources a type may be defined in.
struct Sources {
  // Reads each file once, keyed by its path from the root, so that later lookups search memory.
  explicit Sources(const fs::path& root) {
    for (const char* folder : {"engine", "game", "app", "tests/support"}) {
      for (const std::string& file : source_files(root, folder))
        texts[file] = read_text(root / file);
    }
  }
  // The texts defining `type`: class, struct or enum, not a declaration alone.
  std::vector<const std::string*> defining(const std::string& type) const {
    // Between the name and the brace anything but a semicolon or another brace may stand: `class
    // Runtime : public Base {` matches, `class Runtime;` does not. The pointers returned lead into
    // `texts` and hold as long as this object does.
    const std::regex definition("\\b(class|struct|enum class|enum)\\s+" + type + "\\b[^;{]*\\{");
    std::vector<const std::string*> found;
    for (const auto& [file, text] : texts) {
      // The plain find comes first to spare the much slower regex on texts that lack the name.
      if (text.find(type) != std::string::npos && std::regex_search(text, definition)) {
        found.push_back(&text);
      }
    }
    return found;
  }
  bool declares_function(const std::string& name) const {
    const std::regex call("\\b" + name + "\\s*\\(");
    for (const auto& [file, text] : texts) {
      if (file.ends_with(".h") && std::regex_search(text, call)) return true;
    }
    return false;
  }
  std::map<std::string, std::string> texts;
};

bool names_word(const std::string& text, const std::string& word) {
  // An underscore is a word character, so `run` is not found in `run_frame`.
  return std::regex_search(text, std::regex("\\b" + word + "\\b"));
}

// "engine/core" from "engine/core/runtime.h"; empty for a file of no folder of
// engine/ or game/.
std::string layer_of(const std::string& path) {
  // Deeper folders fall to the layer above them: engine/core/x/y.h gives engine/core. A path such
  // as app/startup.h gives an empty string.
  static const std::regex layer(R"(^((engine|game)/[a-z_]+)/.+)");
  std::smatch m;
  return std::regex_match(path, m, layer) ? m[1].str() : "";
}

using Edges = std::map<std::string, std::set<std::string>>;

// The table's rows: a folder, and the folders it includes.
Edges table_edges(const fs::path& root, std::vector<std::string>& findings) {
  std::istringstream text(read_text(root / "docs/architecture.md"));
  static const std::regex folder(R"(`((engine|game)/[a-z_]+)/`)");
  Edges edges;
  bool in_table = false;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("| folder | includes |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table || line.rfind("| ---", 0) == 0) continue;
    // The first line without a leading bar ends the table, and reading stops there.
    if (line.rfind("|", 0) != 0) break;
    const auto second = line.find('|', 1);
    std::smatch m;
    const std::string first_cell = line.substr(0, second);
    if (!std::regex_search(first_cell, m, folder)) continue;
    // Indexing creates the entry even when the second cell names no folder, so a row saying
    // "nothing of ours" still counts as a row, with no edge allowed.
    std::set<std::string>& to = edges[m[1].str()];
    const std::string rest = line.substr(second);
    for (std::sregex_iterator it(rest.begin(), rest.end(), folder), end; it != end; ++it) {
      to.insert((*it)[1].str());
    }
  }
  if (edges.empty())
    findings.push_back("docs/architecture.md has no table headed | folder | includes |");
  return edges;
}

}  // namespace

std::vector<std::string> unknown_paths(const fs::path& root) {
  std::vector<std::string> findings;
  std::string section;
  std::vector<fs::path> bases;
  for (const InlineCode& code : docs_inline_code(root)) {
    // A new section forgets the folders named before it. The test for empty bases covers code
    // ahead of the first heading, whose section equals the initial empty one.
    if (code.section != section || bases.empty()) {
      section = code.section;
      bases = {root, root / "content"};
    }
    if (!looks_like_path(code.text)) continue;
    const fs::path* found = nullptr;
    // Searched from the back, so the folder named last wins, and content/ and the root come after
    // all named ones.
    for (auto base = bases.rbegin(); base != bases.rend() && !found; ++base) {
      if (names_something(*base, code.text)) found = &*base;
    }
    if (!found) {
      findings.push_back(at(code) + "is no path of the repository");
      continue;
    }
    // `found` points into `bases`, so the path must be joined before push_back, which may move the
    // elements.
    const fs::path named = *found / code.text;
    bases.push_back(fs::is_directory(named) ? named : named.parent_path());
  }
  return findings;
}

std::vector<std::string> unknown_names(const fs::path& root) {
  const Sources sources(root);
  // Type::member, with the namespaces before it; curb::Type; curb::function(
  static const std::regex member(R"(\b([A-Z][A-Za-z0-9_]+)::\s*([A-Za-z_][A-Za-z0-9_]*))");
  // The second group holds the opening parenthesis, if there is one. A lower-case name without it,
  // such as `curb::testing`, is not looked up.
  static const std::regex in_curb(
      R"(\b(?:curb|game)::(?:testing::)?([A-Za-z_][A-Za-z0-9_]*)(\(?))");
  std::vector<std::string> findings;
  for (const InlineCode& code : docs_inline_code(root)) {
    const std::string& t = code.text;
    for (std::sregex_iterator it(t.begin(), t.end(), member), end; it != end; ++it) {
      const std::string type = (*it)[1], name = (*it)[2];
      const auto texts = sources.defining(type);
      if (texts.empty()) {
        findings.push_back(at(code) + "names " + type + ", which no header defines");
        continue;
      }
      bool named = false;
      // Several files may define a type of this name; the member need appear in just one of them.
      for (const std::string* text : texts) named = named || names_word(*text, name);
      if (!named)
        findings.push_back(at(code) + "names " + type + "::" + name + ", which " + type +
                           " has not");
    }
    for (std::sregex_iterator it(t.begin(), t.end(), in_curb), end; it != end; ++it) {
      const std::string name = (*it)[1];
      const bool call = (*it)[2].length() > 0;
      // The cast is needed because isupper is undefined for negative char values. A capital means
      // a type, anything else is checked as a function.
      if (std::isupper(static_cast<unsigned char>(name[0]))) {
        if (sources.defining(name).empty())
          findings.push_back(at(code) + "names " + name + ", which no header defines");
      } else if (call && !sources.declares_function(name)) {
        findings.push_back(at(code) + "calls " + name + ", which no header declares");
      }
    }
  }
  return findings;
}

std::vector<std::string> unknown_tests(const fs::path& root) {
  std::string tests;
  for (const std::string& file : source_files(root, "tests")) tests += read_text(root / file);
  static const std::regex test_name(R"(([A-Z][A-Za-z0-9]+)\.([A-Z][A-Za-z0-9_]+))");
  std::vector<std::string> findings;
  for (const InlineCode& code : docs_inline_code(root)) {
    std::smatch m;
    if (!std::regex_match(code.text, m, test_name)) continue;
    // The blanks allowed after the parenthesis and the comma also cover a test macro wrapped onto
    // a second line.
    const std::regex defined("TEST(_F|_P)?\\(\\s*" + m[1].str() + ",\\s*" + m[2].str() + "\\)");
    if (!std::regex_search(tests, defined)) findings.push_back(at(code) + "is no test of tests/");
  }
  return findings;
}

std::vector<std::string> include_edges_off_the_map(const fs::path& root) {
  std::vector<std::string> findings;
  const Edges allowed = table_edges(root, findings);
  static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
  Edges used;
  std::set<std::string> folders;
  for (const char* top : {"engine", "game"}) {
    for (const std::string& file : source_files(root, top)) {
      const std::string from = layer_of(file);
      folders.insert(from);
      std::istringstream text(read_text(root / file));
      int number = 0;
      for (std::string line; std::getline(text, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        const std::string to = layer_of(target);
        // Files of app/ and tests/ have no layer, yet including them is an edge too; it is
        // recorded under the full include path.
        const bool ours = target.rfind("app/", 0) == 0 || target.rfind("tests/", 0) == 0;
        if ((to.empty() && !ours) || to == from) continue;
        // One finding an edge: its first include.
        if (!used[from].insert(to.empty() ? target : to).second) continue;
        // For app/ and tests/ targets `to` is empty, which no row contains, so such an include is
        // a finding whatever the table says.
        const auto row = allowed.find(from);
        if (row == allowed.end() || !row->second.contains(to)) {
          findings.push_back(file + ":" + std::to_string(number) + ": includes \"" + target +
                             "\", an edge " + from + " -> " + (to.empty() ? target : to) +
                             " that docs/architecture.md does not allow");
        }
      }
    }
  }
  for (const std::string& folder : folders) {
    if (!allowed.contains(folder))
      findings.push_back("docs/architecture.md: the layers table has no row for " + folder + "/");
  }
  // The other direction: an edge drawn in the table must have at least one include behind it. A
  // folder without sources gets an empty set here, so each edge of its row is reported.
  for (const auto& [from, to] : allowed) {
    for (const std::string& folder : to) {
      if (!used[from].contains(folder)) {
        findings.push_back("docs/architecture.md: the layers table says " + from + "/ includes " +
                           folder + "/, and nothing there does");
      }
    }
  }
  return findings;
}

}  // namespace curb::testing
