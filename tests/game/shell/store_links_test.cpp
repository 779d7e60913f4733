/*
 * Checks how the link section of a JSON configuration becomes a StoreLinks: an absent key gives an
 * empty link, a wrong type throws an error that names the key.
 */
#include "game/shell/store_links.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

TEST(StoreLinks, ReadsTheLinksAndLeavesAMissingOneEmpty) {
  const auto links = StoreLinks::from_json({{"store", "https://store.test/game"},
                                            {"developer", "https://store.test/dev"},
                                            {"gameOverRate", "https://store.test/rate"}});
  EXPECT_EQ(links.store, "https://store.test/game");
  EXPECT_EQ(links.developer, "https://store.test/dev");
  EXPECT_EQ(links.social, "");
  EXPECT_EQ(links.gameOverRate, "https://store.test/rate");
}

// A null counts as a wrong type, not as a missing link, and the section itself has to be an
// object.
TEST(StoreLinks, ALinkThatIsNotATextIsNamed) {
  struct Case {
    nlohmann::json section;
    const char* named;
  };
  const Case cases[] = {
      {{{"store", 7}}, "links.store"},
      {{{"social", nullptr}}, "links.social"},
      {{{"gameOverRate", 5}}, "links.gameOverRate"},
      {nlohmann::json::array({"https://store.test"}), "links must be an object"},
  };
  for (const Case& c : cases) {
    try {
      StoreLinks::from_json(c.section);
      ADD_FAILURE() << c.section.dump() << " was accepted";
    } catch (const std::runtime_error& e) {
      // Exceptions of the JSON library do not derive from std::runtime_error, so one that leaked
      // out of from_json would miss this handler and fail the test.
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace game
