/*
 * Feeds 12000 generated lines to one console and checks the form of the answers, not their
 * meaning. Lines come from command shapes with their placeholders filled in, from mutations of
 * earlier lines and from raw bytes, with the random choices drawn from one generator. The scene
 * they work on is built before the first line and its commands are replayed every 500 lines,
 * because random commands hide, move and destroy parts of it. State carries over from line to
 * line, so a failure can depend on everything sent before it.
 */
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_schemas.h"
#include "engine/physics/physics_schemas.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/ui_schemas.h"
#include "tests/console/console_fixture.h"

namespace curb::console::testing {
namespace {

// Random and mutated command lines against a small scene. Whatever comes in,
// the answer is one line of JSON: {"ok":true,...} or exactly {"ok":false,
// "error":"..."}. A fixed seed keeps every run the same, so a failure repeats.
class ConsoleFuzz : public ConsoleTest {
 protected:
  void SetUp() override {
    // The component types that kScene adds must be known before its lines run; Probe is already
    // registered by the base class.
    register_audio_schemas(schemas(rt));
    register_ui_schemas(schemas(rt));
    register_physics_schemas(schemas(rt));
    rt.provide(std::make_unique<PrefsStore>(temp.file("prefs.db")));
    // A fatal failure in SetUp keeps the test body from running, so no fuzzing happens on a
    // half-built scene.
    for (const char* line : kScene) ASSERT_EQ(ask(line)["ok"], true) << line;
  }

  // The order matters: parents come before children, and objects before the components that refer
  // to them. The child's "twin", for example, names /Root:Probe, which the line before it adds.
  static constexpr const char* kScene[] = {
      "new Root",
      "new Child /Root",
      "new \"Two Words\" /Root/Child",
      "new Radio",
      "add /Root Probe {\"label\": \"root\", \"target\": \"/Root/Child\"}",
      "add /Root/Child Probe {\"twin\": \"/Root:Probe\"}",
      "add /Radio AudioSource {\"clip\": \"click\"}",
      "tag /Root/Child Enemy",
      "new Canvas",
      "new Play /Canvas",
      "add /Canvas/Play UiRect {\"rect\": [300, 200, 200, 80]}",
      "add /Canvas/Play Button {\"on_tap\": [{\"target\": \"/Root:Probe\", \"call\": \"Bump\"}]}",
      "new Sound /Canvas",
      R"(add /Canvas/Sound Toggle {"on_changed": [{"target": "/Root:Probe", "call": "Pause"}]})",
      "add /Canvas PanelGroup",
      "add /Root/Child BoxCollider",
  };

  // `from` must not be empty, or size() - 1 would wrap round to a huge index. The result is a copy
  // because many callers pass a braced list that is gone once the call ends.
  std::string pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

  std::string target() {
    // Targets that resolve in the fresh scene stand beside ones that name nothing and ones that
    // are cut short, such as "tag:" and ":Probe". Those with a space carry their own quotes to
    // stay one word on the line.
    static const std::vector<std::string> targets = {"/Root",
                                                     "/Root/Child",
                                                     "\"/Root/Child/Two Words\"",
                                                     "#Child",
                                                     "#Radio:AudioSource",
                                                     "@Probe",
                                                     "@Probe:Probe",
                                                     "tag:Enemy",
                                                     "tag:Enemy:Probe",
                                                     "/Root:Probe",
                                                     "/Root/Child:Probe",
                                                     "/Nowhere",
                                                     "/",
                                                     "#",
                                                     "@",
                                                     "tag:",
                                                     "/Root:",
                                                     ":Probe",
                                                     "Root",
                                                     "@Nothing",
                                                     "/Root:Nothing",
                                                     "\"#Two Words\"",
                                                     "/Root//Child",
                                                     "#Child:Probe:Probe"};
    return pick(targets);
  }

  std::string json(int depth = 0) {
    // Past depth 2 only cases 0 to 5 can come up, and none of them recurses, so the nesting ends:
    // json(0), json(1) and json(2) may each open a list or object, but json(3) gives a finished
    // piece of text.
    switch (std::uniform_int_distribution<int>(0, depth > 2 ? 5 : 8)(rng)) {
      case 0:
        return "null";
      case 1:
        return chance(0.5) ? "true" : "false";
      case 2:
        // 1e39 is too large for a float, 99999999999 does not fit a 32-bit integer, and 1e-300
        // becomes zero as a float.
        return pick({"0", "-1", "3", "2.5", "1e39", "99999999999", "-0", "1e-300"});
      case 3:
        return "\"" +
               pick({"/Root", "#Child", "@Probe:Probe", "tag:Enemy", "x", "", "#Child:Probe",
                     "click", "\\u00e9", "\\ud800"}) +
               "\"";
      case 4:
        // Inside a list or object, one of these breaks the whole value around it.
        return pick({"{", "[1,", "\"open", "{\"a\":}", "nul", "[1 2]", "}"});  // broken
      case 5:
        // Complete values in the forms used for vectors, rectangles, contacts and tap actions,
        // which random nesting would hardly ever produce.
        return pick(
            {"[1, 2, 3]", "[300, 200, 200, 80]",
             R"({"relative_velocity": [0, 0, -12], "contacts": [{"point": [0, 1, 2], "normal": [0, 0, -1]}]})",
             "[{\"target\": \"/Root:Probe\", \"call\": \"Bump\"}]",
             "[{\"target\": \"/Root:Probe\", \"call\": \"Say\", \"arg\": 3}]",
             "[{\"target\": \"#Play:Button\", \"call\": \"Nothing\"}]"});
      case 6:
      case 7: {
        std::string a = "[";
        for (int i = 0, n = std::uniform_int_distribution<int>(0, 3)(rng); i < n; ++i) {
          a += (i ? ", " : "") + json(depth + 1);
        }
        return a + "]";
      }
      // Only 8 lands here, so at the upper levels an object comes up one time in nine and a list
      // two times in nine. Keys are drawn independently, so one object can hold the same key
      // twice, and a key can be empty.
      default: {
        static const std::vector<std::string> keys = {"relative_velocity",
                                                      "contacts",
                                                      "point",
                                                      "normal",
                                                      "count",
                                                      "speed",
                                                      "label",
                                                      "offset",
                                                      "target",
                                                      "twin",
                                                      "weights",
                                                      "clip",
                                                      "volume",
                                                      "nothing",
                                                      ""};
        std::string o = "{";
        for (int i = 0, n = std::uniform_int_distribution<int>(0, 3)(rng); i < n; ++i) {
          o += (i ? ", \"" : "\"") + pick(keys) + "\": " + json(depth + 1);
        }
        return o + "}";
      }
    }
  }

  std::string word() {
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
      case 0:
        return target();
      case 1:
        // Includes values at the edges of number parsing: 2147483648 is one more than a signed
        // 32-bit integer holds, and "0x10" and "+1" are forms that number parsers disagree on.
        return pick({"0", "1", "3", "0.5", "-1", "10", "1e9", "99999999999", "nan", "inf", "-0",
                     "1e39", "0x10", "+1", "1.5e-3", "", "2147483648"});
      case 2:
        return pick({"count",       "speed", "label", "offset", "target",      "twin",
                     "weights",     "Bump",  "Add",   "Scale",  "Say",         "Ready",
                     "HideTarget",  "Pause", "Later", "Play",   "PlayOneShot", "Probe",
                     "AudioSource", "int",   "float", "string", "get",         "set",
                     "dump",        "back",  "down",  "up",     "Level",       "TotalEarning",
                     "Vertical"});
      case 3:
        // Quoting at its edges: an empty word, an escaped quote, a quote that never closes and a
        // lone backslash.
        return pick({"\"two words\"", "\"\"", "\"a\\\"b\"", "\"unterminated", "\\", "\"\\\\\""});
      default:
        return json();
    }
  }

  std::string number() {
    // Each number has at least an 80% chance of being plausible, so "place T N N N" gets three
    // from this list in about half of its uses (0.8 cubed is 0.51), and the six-number form in
    // about a quarter.
    if (chance(0.8)) return pick({"0", "1", "2", "3", "0.5", "10", "-2.5"});
    return pick({"-1", "1e9", "99999999999", "nan", "inf", "-0", "1e39", "0x10", "+1", "1.5e-3", "",
                 "2147483648"});
  }

  // Mostly well-formed commands with plausible values, so the lines reach the
  // commands' work and not only their checks; then any words at all.
  std::string command() {
    // Capital letters are placeholders that the switch below replaces, so the fixed words must
    // stay in lower case. "set T F J" can become, for example, "set /Root:Probe count 3".
    static const std::vector<std::string> shapes = {"frames N",
                                                    "seconds N",
                                                    "realtime N",
                                                    "time",
                                                    "timescale N",
                                                    "get T",
                                                    "get T F",
                                                    "set T F J",
                                                    "call T O",
                                                    "call T O W",
                                                    "show T",
                                                    "hide T",
                                                    "new W",
                                                    "new W T",
                                                    "tag T W",
                                                    "place T N N N",
                                                    "place T N N N N N N",
                                                    "add T Y",
                                                    "add T Y J",
                                                    "destroy T",
                                                    "axis W N",
                                                    "key back D",
                                                    "prefs get K",
                                                    "prefs get K P",
                                                    "prefs set P K W",
                                                    "prefs dump",
                                                    "log",
                                                    "errors",
                                                    "sounds",
                                                    "scene",
                                                    "load W",
                                                    "quit",
                                                    "tap T",
                                                    "toggle T D",
                                                    "click N N",
                                                    "gui",
                                                    "screen N N",
                                                    "contact C T T J",
                                                    "contact C T T",
                                                    "ads",
                                                    "links"};
    std::string shape = pick(shapes);
    std::string line;
    for (char c : shape) {
      switch (c) {
        case 'N':
          line += number();
          break;
        case 'T':
          line += target();
          break;
        case 'F':
          // Fields of different components share one list, so a draw often asks a component for a
          // field it does not have.
          line += pick({"count", "speed", "label", "offset", "target", "twin", "weights", "clip",
                        "volume", "nothing", "rect", "on_tap", "on_changed", "is_on",
                        "interactable", "blocks", "alpha"});
          break;
        case 'O':
          line += pick({"Bump", "Add", "Scale", "Say", "Ready", "HideTarget", "Pause", "Later",
                        "Play", "PlayOneShot", "Fly"});
          break;
        case 'Y':
          line += pick({"Probe", "AudioSource", "Nothing", "Button", "Toggle", "UiRect",
                        "PanelGroup", "Label", "Slider"});
          break;
        case 'J':
          line += json();
          break;
        case 'K':
          line += pick({"Level", "TotalEarning", "GameOver", "\"two words\""});
          break;
        case 'P':
          line += pick({"int", "float", "string", "bool"});
          break;
        case 'C':
          line += pick({"trigger-enter", "trigger-stay", "trigger-exit", "collision-enter",
                        "collision-stay", "collision-exit", "bump"});
          break;
        case 'D':
          line += pick({"down", "up", "on", "off"});
          break;
        case 'W':
          line += word();
          break;
        default:
          line += c;
      }
    }
    // One line in ten gets a word too many, so "time" may become "time 3" and reach the checks on
    // the number of arguments.
    if (chance(0.1)) line += " " + word();
    return line;
  }

  std::string mutate(std::string line) {
    using namespace std::string_literals;
    // The s suffix makes a string from the literal's full length. Built from a plain character
    // pointer, it would end at the NUL and lose everything after the comma.
    static const std::string specials = "\" \\{}[]:#@/\t,\0\n\r\x80\xff"s;  // NUL included
    for (int i = 0, n = std::uniform_int_distribution<int>(1, 3)(rng); i < n; ++i) {
      // Drawn again for each edit because the length changes. The position may equal size(), where
      // inserting appends and erasing or copying takes nothing; only overwriting needs the bounds
      // check below.
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, line.size())(rng);
      switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0:
          line.insert(
              at, 1,
              specials[std::uniform_int_distribution<std::size_t>(0, specials.size() - 1)(rng)]);
          break;
        case 1:
          if (at < line.size())
            line[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
          break;
        case 2:
          // std::string stops the count at the end of the line, so asking for more than is left is
          // fine.
          line.erase(at, std::uniform_int_distribution<std::size_t>(0, 4)(rng));
          break;
        default:
          // Doubles up to three characters: "get" at 0 with two characters becomes "geget".
          line.insert(at, line.substr(at, std::uniform_int_distribution<std::size_t>(0, 3)(rng)));
          break;
      }
    }
    return line;
  }

  std::string random_bytes() {
    std::string line(std::uniform_int_distribution<std::size_t>(0, 40)(rng), ' ');
    // Drawn as int and then narrowed, because the standard distribution is not defined for char
    // types. NUL and newline can both occur in the middle of the line.
    for (char& c : line) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    return line;
  }

  // The rules every answer keeps; true for an "ok" answer.
  void check(const std::string& line, bool& ok) {
    // Calls the console directly instead of through ask(), whose parse would throw on a malformed
    // answer.
    const std::string answer = console.handle(line);
    // The input is printed as a JSON string so that control characters are visible. Bytes that are
    // not UTF-8 are replaced, since dump() would otherwise throw on them.
    ASSERT_EQ(answer.find('\n'), std::string::npos)
        << "input: "
        << nlohmann::json(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto json = nlohmann::ordered_json::parse(answer, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << answer;
    ASSERT_TRUE(json.is_object()) << answer;
    // Has to come before json["ok"]: on a const value, operator[] cannot add a missing key and
    // requires it to exist.
    ASSERT_EQ(json.begin().key(), "ok") << answer;
    ASSERT_TRUE(json["ok"].is_boolean()) << answer;
    if (json["ok"] == false) {
      ASSERT_EQ(json.size(), 2u) << answer;
      ASSERT_TRUE(json["error"].is_string()) << answer;
      ASSERT_FALSE(json["error"].get<std::string>().empty()) << answer;
    }
    // Reached only when all the checks pass; after an early return `ok` keeps the caller's false.
    ok = json["ok"] == true;
  }

  // CURB_CONSOLE_FUZZ_SEED explores other seeds by hand; CI keeps the fixed one.
  static unsigned seed() {
    const char* chosen = std::getenv("CURB_CONSOLE_FUZZ_SEED");
    // Text that is not a number reads as 0, which is then used as the seed.
    return chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : 20240613u;
  }
  // Made anew with each test object, so a test starts at the beginning of the sequence. Adding or
  // removing a draw anywhere changes the lines that follow it.
  std::mt19937 rng{seed()};
};

TEST_F(ConsoleFuzz, NoLineBreaksTheProtocol) {
  std::vector<std::string> corpus;
  int lines_ok = 0;
  for (int i = 0; i < 12000; ++i) {
    std::string line;
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    // Out of ten kinds, six are fresh commands, three are mutations and one is raw bytes. Until
    // the corpus has a line, all of them become commands.
    if (kind < 6 || corpus.empty()) {
      line = command();
    } else if (kind < 9) {
      line = mutate(pick(corpus));
    } else {
      line = random_bytes();
    }
    bool ok = false;
    // An ASSERT inside check() leaves only check(), so this is what stops the loop at the first
    // bad answer.
    ASSERT_NO_FATAL_FAILURE(check(line, ok));
    lines_ok += ok;
    // Mutated and random lines are kept as well, so mutations can pile up on one another until the
    // corpus holds 500.
    if (corpus.size() < 500 && chance(0.2)) corpus.push_back(line);
    // The scene comes back now and then, so later lines still find things to work on.
    if (i % 500 == 499) {
      // Unlike in SetUp, the answers are ignored, since what these lines meet depends on what the
      // random ones left behind.
      for (const char* scene_line : kScene) console.handle(scene_line);
      // A random "timescale 0" would otherwise leave game time standing still, and "seconds"
      // refuses to run then.
      rt.time().set_time_scale(1);
    }
  }
  // Enough lines got through to the commands' work, not just their checks.
  EXPECT_GT(lines_ok, 1500);
  // Puts the count in the test report, where its distance from the limit can be followed.
  RecordProperty("lines_ok", lines_ok);
  // The session is still sound after all of it.
  EXPECT_EQ(ask("time")["ok"], true);
  // The last replay of the scene comes at i = 11999, right after the final random line, so /Root
  // is expected to be there.
  EXPECT_EQ(ask("get /Root")["ok"], true);
}

}  // namespace
}  // namespace curb::console::testing
