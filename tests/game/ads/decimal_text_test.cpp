#include "game/ads/decimal_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DecimalText, IsPlainAndShortestWhateverTheSize) {
  struct Row {
    double value;
    const char* text;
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
  };
  for (const Row& row : rows) EXPECT_EQ(decimal_text(row.value), row.text) << row.value;
}

}  // namespace
}  // namespace game
