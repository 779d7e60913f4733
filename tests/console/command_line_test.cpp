/*
 * Checks Args, which takes a console line apart one word at a time and can hand over what is left
 * as raw text. next(), word(), rest() and end() work from one shared reading position, so the
 * order of calls decides what each sees. Bad input is reported by throwing ConsoleError.
 */
#include "app/console/command_line.h"

#include <gtest/gtest.h>

#include "app/console/console_error.h"

namespace curb::console {
namespace {

// next() gives no value at the end of the line, which differs from the empty word that a pair of
// quotes yields.
std::vector<std::string> words(std::string_view line) {
  Args args(line);
  std::vector<std::string> out;
  while (auto w = args.next()) out.push_back(*w);
  return out;
}

TEST(CommandLine, SplitsWordsAndJoinsQuotedParts) {
  struct Row {
    const char* line;
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {"", {}},
      {"   \t ", {}},
      {"frames 10", {"frames", "10"}},
      {"  frames\t10  \r", {"frames", "10"}},  // blanks and a CRLF ending
      {"load \"Main Menu\"", {"load", "Main Menu"}},
      {"tap \"/Canvas/Play Button\"", {"tap", "/Canvas/Play Button"}},
      {"get #\"Main Camera\":Camera", {"get", "#Main Camera:Camera"}},  // quotes join bare text
      {"say \"a \\\"b\\\" \\\\ c\"", {"say", "a \"b\" \\ c"}},          // \" and \\ inside quotes
      {"say a\\b", {"say", "a\\b"}},                                    // a bare backslash stays
      {"say \"\"", {"say", ""}},                                        // an empty word
  };
  for (const Row& row : rows) EXPECT_EQ(words(row.line), row.words) << row.line;
}

TEST(CommandLine, RestIsTheRawTextAfterTheWordsRead) {
  Args args("set /A:Probe label   {\"x\": \"a  b\"}  ");
  EXPECT_EQ(args.next(), "set");
  EXPECT_EQ(args.next(), "/A:Probe");
  EXPECT_EQ(args.next(), "label");
  // The blanks around the rest are trimmed, but the two inside the JSON string survive because
  // this text is not split.
  EXPECT_EQ(args.rest(), "{\"x\": \"a  b\"}");
  EXPECT_TRUE(args.at_end());
  EXPECT_EQ(args.rest(), "");
}

TEST(CommandLine, ErrorsNameTheProblemAndTheUsage) {
  Args open("load \"Main Menu");
  open.next();
  try {
    // The first word reads normally; the open quote is noticed only when its own word is reached.
    open.next();
    ADD_FAILURE() << "an open quote was taken";
  } catch (const ConsoleError& e) {
    EXPECT_STREQ(e.what(), "unterminated quote in: Main Menu");
  }

  Args missing("frames");
  missing.next();
  // The usage must be set before the failing call, which adds it to its message.
  missing.set_usage("frames N");
  try {
    missing.word("N");
    ADD_FAILURE() << "a missing word was taken";
  } catch (const ConsoleError& e) {
    EXPECT_STREQ(e.what(), "missing N (usage: frames N)");
  }

  Args extra("time now");
  extra.next();
  extra.set_usage("time");
  // "now" is still unread, and end() accepts no leftover words.
  EXPECT_THROW(extra.end(), ConsoleError);
}

}  // namespace
}  // namespace curb::console
