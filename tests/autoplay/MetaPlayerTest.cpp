/*
 * Checks which two cells MergePair picks from a board, given as indices with the smaller first.
 */
#include "autoplay/MetaPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace game {
namespace {

TEST(MetaPlayerTest, MergesTheLowestPairFirstAndNeverEmptyCells) {
  using Pair = std::optional<std::pair<int, int>>;
  struct Case {
    std::vector<int> cells;
    Pair pair;
  };
  // -1 is an empty cell. In {2, 1, 2, 1, -1} both values have a pair, and the 1s win.
  const std::vector<Case> cases = {
      {{-1, -1, -1, -1, 0}, std::nullopt},
      {{-1, -1, 0, -1, 0}, std::pair{2, 4}},
      {{2, 1, 2, 1, -1}, std::pair{1, 3}},
      {{0, 1, 2, 3}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MetaPlayer::MergePair(c.cells), c.pair);
}

}  // namespace
}  // namespace game
