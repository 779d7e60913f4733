#include "game/ads/decimal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(DecimalText, IsPlainAndShortestWhateverTheSize) {
  struct Row {
    double value;
    std::string text;
  };
  const Row rows[] = {
      {10, "10"},
      {2.5, "2.5"},
      {0, "0"},
      {1e-7, "0.0000001"},           // would be 1e-07
      {1.25e-10, "0.000000000125"},  // digits after the leading zeros
      {-2.5e-5, "-0.000025"},
      {1e21, "1000000000000000000000"},  // would be 1e+21
      {1.5e17, "150000000000000000"},
      {123456.789, "123456.789"},
      {0.1 + 0.2, "0.30000000000000004"},  // every digit the value needs, no more
      {-0.0, "-0"},
      {5e-324, "0." + std::string(323, '0') + "5"},  // the smallest there is
      {0x1p70, "1180591620717411303424"},            // a whole number beyond 17 digits, exactly
  };
  for (const Row& row : rows) EXPECT_EQ(decimal_text(row.value), row.text) << row.value;
}

}  // namespace
}  // namespace game
