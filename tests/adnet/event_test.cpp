/*
 * Tests Event: the order of handlers, removal by token, changes made while a raise is running,
 * handlers tied to a component, and questions answered yes or no. Handlers write to local vectors
 * or counters, which the tests compare after raise() or ask() returns.
 */
#include "engine/adnet/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace curb::adnet {
namespace {

class Owner : public Component {
 public:
  static constexpr const char* kTypeName = "Owner";
};

TEST(Event, HandlersRunInOrderAndComeAndGoByToken) {
  Runtime rt;
  Event<void(const std::string&)> event;
  std::vector<std::string> calls;
  event.add([&](const std::string& s) { calls.push_back("a " + s); });
  const auto b = event.add([&](const std::string& s) { calls.push_back("b " + s); });
  event.add([&](const std::string& s) { calls.push_back("c " + s); });
  event.raise(rt, "test", "x");
  EXPECT_TRUE(event.remove(b));
  EXPECT_FALSE(event.remove(b));
  event.raise(rt, "test", "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a x", "b x", "c x", "a y", "c y"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectForTheRightHandlers) {
  Runtime rt;
  Event<void()> event;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference and so sees the token
  // assigned further down.
  Event<void()>::Token second = 0;
  event.add([&] {
    calls.push_back("first");
    event.remove(second);
    event.add([&] { calls.push_back("added"); });
  });
  second = event.add([&] { calls.push_back("second"); });
  event.raise(rt, "test");
  // The removed handler is skipped although its turn was still to come, and the added one waits
  // for the next raise.
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  event.raise(rt, "test");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Event, AnEventDestroyedByItsHandlerCallsNoMore) {
  Runtime rt;
  auto event = std::make_unique<Event<void()>>();
  std::vector<std::string> calls;
  event->add([&] {
    // The push after the reset shows that a running handler and its captures stay usable once the
    // event is gone.
    event.reset();
    calls.push_back("first");
  });
  event->add([&] { calls.push_back("second"); });
  event->raise(rt, "test");
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(Event, OwnedHandlersStopWithTheirOwnerAndFaultsNameIt) {
  Runtime rt;
  Owner& owner = rt.create_object("Ads").add<Owner>();
  Event<void()> event;
  int calls = 0;
  // This fault must not keep the next handler from running; it becomes an error line that names
  // the owner's type and path.
  event.add([&] { throw Fault("missing panel"); }, owner);
  event.add([&] { ++calls; }, owner);
  event.raise(rt, "ad report");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(rt.error_log().contains("[Owner on /Ads] ad report: missing panel"));

  rt.destroy(owner);
  rt.run_frame();
  event.raise(rt, "ad report");
  EXPECT_EQ(calls, 1);
}

TEST(Event, QuestionsAreYesUnlessSomeoneSaysNo) {
  Runtime rt;
  struct Case {
    std::vector<bool> answers;
    bool expected;
  };
  // No handlers at all counts as yes, and {true, false, true} is a no with three handlers asked.
  const Case cases[] = {{{}, true}, {{true}, true}, {{false}, false}, {{true, false, true}, false}};
  for (const Case& c : cases) {
    Event<bool(const std::string&)> question;
    int asked = 0;
    for (bool a : c.answers) {
      question.add([&asked, a](const std::string&) {
        ++asked;
        return a;
      });
    }
    EXPECT_EQ(question.ask(rt, "question", "Default"), c.expected);
    EXPECT_EQ(asked, static_cast<int>(c.answers.size())) << "every handler is asked";
  }
}

}  // namespace
}  // namespace curb::adnet
