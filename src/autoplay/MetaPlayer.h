#pragma once
// The autoplayer's between-levels mind: it spends the banked money as a thrifty player would,
// through the same buttons and drags a person uses. On the merge board it follows the
// tutorial, merges every pair it sees (a scripted drag from one soldier onto the other) and
// buys soldiers while it keeps a reserve for the upgrades; in the menu it buys the cheaper
// affordable upgrade and closes the result panel.
#include <optional>
#include <utility>
#include <vector>

namespace game {

class CarsMergeManager;

namespace CarsMerge {
class MergePanel;
}

class MetaPlayer {
 public:
  // Frames a drag takes from one cell to the other.
  static constexpr int kDragFrames = 12;

  // One look at the menu; true while there is more to do before the level starts.
  bool Play();

  // The first two cells holding soldiers of one level, the lowest level first.
  static std::optional<std::pair<int, int>> MergePair(const std::vector<int>& cells);

 private:
  bool PlayBoard(CarsMerge::MergePanel& panel);
  void Drag(CarsMergeManager& board, int from, int to);
  bool CloseResult();
  bool BuyUpgrade();
  static int Reserve();

  double next_ = 0;
};

}  // namespace game
