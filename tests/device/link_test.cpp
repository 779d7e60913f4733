/*
 * Tests the path a link takes from the check to the opener. link_problem returns an empty text for
 * a good link or the reason for refusing it, and printable makes text fit for one log line.
 * Device::open_link builds on this: a refused link is logged and goes no further, while an
 * accepted one is recorded and then either handed to the opener or, when there is none, logged.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/link_check.h"

namespace curb {
namespace {

TEST(LinkCheck, OnlyPlainWebAddressesWithASaneHostPass) {
  struct Row {
    const char* url;
    const char* problem;  // "" passes
  };
  // A link can break several rules, so rows also fix which is reported: a blank inside the host
  // counts as a forbidden character, not as a malformed host. The ü is written as two bytes and
  // its string is split after them, because the "c" that follows would otherwise be read as part
  // of the hex escape.
  const Row rows[] = {
      {"https://play.example.com/store/apps/details?id=com.maker.curbstone", ""},
      {"http://example.com", ""},
      {"HTTPS://Example.COM/path#top", ""},
      {"https://example.com:8080/a%20b?x=1&y=(2)", ""},
      {"https://127.0.0.1/", ""},
      {"", "is empty"},
      {"file:///etc/passwd", "is not an http or https link"},
      {"javascript:alert(1)", "is not an http or https link"},
      {"ftp://example.com/file", "is not an http or https link"},
      {"data:text/html,<b>x</b>", "is not an http or https link"},
      {"-https://example.com", "is not an http or https link"},
      {"--help", "is not an http or https link"},
      {"example.com", "is not an http or https link"},
      {"http:example.com", "is not an http or https link"},
      {"https://exa mple.com", "holds a character links may not hold"},
      {"https://example.com/\nFAKE LOG LINE", "holds a character links may not hold"},
      {"https://example.com/\t", "holds a character links may not hold"},
      {"https://example.com/\"quoted\"", "holds a character links may not hold"},
      {"https://b\xc3\xbc"
       "cher.example/",
       "holds a character links may not hold"},
      {"https://example.com/%zz", "holds a malformed %-escape"},
      {"https://example.com/%4", "holds a malformed %-escape"},
      {"https://", "has no host"},
      {"https:///etc/passwd", "has no host"},
      {"https://user:pw@example.com/", "carries a user name"},
      {"https://-example.com/", "has a malformed host"},
      {"https://example-.com/", "has a malformed host"},
      {"https://exa..mple.com/", "has a malformed host"},
      {"https://example.com./", "has a malformed host"},
      {"https://exa_mple.com/", "has a malformed host"},
      {"https://[::1]/", "has a malformed host"},
      {"https://example.com:0/", "has a malformed port"},
      {"https://example.com:65536/", "has a malformed port"},
      {"https://example.com:/", "has a malformed port"},
      {"https://example.com:8o/", "has a malformed port"},
  };
  for (const Row& row : rows) {
    // Some rows hold line breaks and other control characters, which would garble the failure
    // message if printed raw.
    EXPECT_EQ(link_problem(row.url), row.problem) << printable(row.url);
  }
  // 20 characters of address plus 2100 make 2120, over the limit of 2048.
  EXPECT_EQ(link_problem("https://example.com/" + std::string(2100, 'a')),
            "is longer than 2048 characters");
  // The host is 250 plus 4 characters, 254 in all and one too many, while the whole link stays far
  // below its own limit.
  EXPECT_EQ(link_problem("https://" + std::string(250, 'a') + ".com"),
            "has a host longer than 253 characters");
}

TEST(LinkCheck, PrintableEscapesWhatCouldForgeALogLine) {
  // The backslash is doubled so that a text already holding "\x0a" cannot be mistaken for an
  // escaped line break.
  EXPECT_EQ(printable("a\nb\\c\x7f\xc3"), "a\\x0ab\\\\c\\x7f\\xc3");
  EXPECT_EQ(printable("plain text"), "plain text");
}

class OpenLink : public ::testing::Test {
 protected:
  Runtime rt;
  std::vector<std::string> started;
  bool opener_works = true;
  LinkOpener fake_opener() {
    // Reads opener_works at each call, so a test can make the opener fail halfway through.
    return [this](const std::string& url) {
      started.push_back(url);
      return opener_works;
    };
  }
};

TEST_F(OpenLink, ARefusedLinkIsOneEscapedErrorLineAndGoesNowhere) {
  // Provided before anything asks for the device, so the runtime uses this one with the fake
  // opener and not the headless one the next test gets.
  Device& d = rt.provide(std::make_unique<Device>(rt, fake_opener()));
  EXPECT_FALSE(d.open_link("https://example.com/\n[engine] forged"));
  EXPECT_FALSE(d.open_link("file:///etc/passwd"));
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(d.opened_links().empty());
  EXPECT_EQ(rt.error_log().lines(),
            (std::vector<std::string>{
                "[device] link refused: \"https://example.com/\\x0a[engine] forged\" holds a "
                "character links may not hold",
                "[device] link refused: \"file:///etc/passwd\" is not an http or https link"}));
}

TEST_F(OpenLink, HeadlessALinkIsRecordedAndLoggedNotOpened) {
  Device& d = device(rt);
  EXPECT_TRUE(d.open_link("https://example.com/store"));
  EXPECT_TRUE(d.open_link("https://example.com/social"));
  EXPECT_EQ(rt.error_log().lines(),
            (std::vector<std::string>{
                "[device] link not opened (headless): https://example.com/store",
                "[device] link not opened (headless): https://example.com/social"}));
  // Taking hands over the links in the order they were opened and empties the record, so a second
  // take finds nothing.
  EXPECT_EQ(d.take_opened_links(),
            (std::vector<std::string>{"https://example.com/store", "https://example.com/social"}));
  EXPECT_TRUE(d.take_opened_links().empty());
}

TEST_F(OpenLink, InTheWindowTheOpenerGetsTheLinkAsItIs) {
  Device& d = rt.provide(std::make_unique<Device>(rt, fake_opener()));
  // The ';', '&' and '$(x)' mean something to a shell; the opener must receive them unchanged.
  const std::string url = "https://example.com/dev?id=a;b&c=$(x)";
  EXPECT_TRUE(d.open_link(url));
  EXPECT_EQ(started, std::vector<std::string>{url});
  EXPECT_EQ(d.opened_links(), std::vector<std::string>{url});
  EXPECT_TRUE(rt.error_log().lines().empty());

  // A link that passes the check can still fail to start, and that is reported by a log line of
  // its own.
  opener_works = false;
  d.open_link("https://example.com/");
  EXPECT_EQ(
      rt.error_log().lines(),
      std::vector<std::string>{"[device] could not start the opener for https://example.com/"});
}

}  // namespace
}  // namespace curb
