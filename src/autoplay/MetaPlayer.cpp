/*
 * Spends money between levels, one action per call. Play is polled from the menu and picks the
 * first thing that applies: closing an open result panel, then a move on the merge board if its
 * panel is active, else an upgrade. A true result holds back the start of the level, and false
 * lets it begin. Clicks and drags are paced by one shared timer, and a drag must finish before the
 * next action is chosen.
 */
#include "autoplay/MetaPlayer.h"

#include <algorithm>

#include "game/Currency.h"
#include "merge/CarsMergeManager.h"
#include "merge/MergePanel.h"
#include "merge/Platform.h"
#include "merge/Tutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "upgrades/HeroUpgradeManager.h"
#include "upgrades/MainUpgradePanel.h"
#include "upgrades/TrainUpgradeManager.h"
#include "upgrades/UpgradeButton.h"

namespace game {
namespace {

constexpr double kThinkTime = 0.4;  // real seconds between two actions, as a person takes

template <class T>
T* FindActive() {
  for (T* t : tl::Engine::Current().FindObjectsOfType<T>())
    if (t->GetObject().ActiveInHierarchy()) return t;
  return nullptr;
}

tl::Vec2 ScreenPointOf(const CarsMergeManager& board, int cell) {
  tl::Vec3 at = board.PlatformAt(cell)->GetTransform().Position();
  tl::Vec3 screen = board.Camera()->WorldToScreenPoint(at);
  return {screen.x, screen.y};
}

}  // namespace

bool MetaPlayer::Play() {
  double now = tl::Time::RealElapsed();
  // A drag spans several frames, so acting before the script is idle would cut into it. Waiting
  // counts as true, or the level would start in mid-drag.
  if (!tl::Input::Script().Idle() || now < next_) return true;
  next_ = now + kThinkTime;
  if (CloseResult()) return true;
  if (auto* panel = FindActive<CarsMerge::MergePanel>()) return PlayBoard(*panel);
  return BuyUpgrade();
}

// Negative cells never pair. The strict comparison keeps the earliest pair among equals: cells 2,
// 1, 2, 1, 1 first give (0, 2), then the lower level gives (1, 3), and (1, 4) does not replace it.
std::optional<std::pair<int, int>> MetaPlayer::MergePair(const std::vector<int>& cells) {
  std::optional<std::pair<int, int>> best;
  for (size_t a = 0; a < cells.size(); ++a)
    for (size_t b = a + 1; b < cells.size(); ++b)
      if (cells[a] >= 0 && cells[a] == cells[b] && (!best || cells[a] < cells[best->first]))
        best = std::pair{static_cast<int>(a), static_cast<int>(b)};
  return best;
}

bool MetaPlayer::PlayBoard(CarsMerge::MergePanel& panel) {
  auto* tutorial = FindActive<CarsMerge::Tutorial>();
  if (tutorial && tutorial->Step() == 1 && tutorial->Step1Copy()) {
    tutorial->Step1Copy()->Click();
    return true;
  }
  CarsMergeManager* board = CarsMergeManager::Instance();
  // The camera is needed to turn cells into screen points for the drag.
  if (!board || !board->Camera()) return false;
  if (auto pair = MergePair(board->FieldData())) {
    Drag(*board, pair->second, pair->first);
    return true;
  }
  tl::Button* buy = panel.BuyButton();
  int price = board->ItemPrice();
  // Merging comes first, so a soldier is bought only when no pair is left. With 500 banked, a
  // price of 100 and a reserve of 150, 400 remains and the buy goes ahead.
  if (buy && buy->IsInteractable() && (price <= 0 || Currency::Money() - price >= Reserve())) {
    buy->Click();
    return true;
  }
  if (tl::Button* race = panel.RaceButton()) race->Click();
  return true;
}

// Presses the soldier's cell, drags over the other soldier and lets go there.
void MetaPlayer::Drag(CarsMergeManager& board, int from, int to) {
  tl::Input::Script()
      .Press(ScreenPointOf(board, from))
      .MoveTo(ScreenPointOf(board, to), kDragFrames)
      .Release();
}

bool MetaPlayer::CloseResult() {
  MainUpgradePanel* result = MainUpgradePanel::Instance.Get();
  if (!result || !result->IsOpen()) return false;
  for (tl::Button* button : result->GetObject().GetComponentsInChildren<tl::Button>())
    button->Click();
  return true;
}

// Half the cheaper upgrade stays in the bank while soldiers are bought, so both grow.
int MetaPlayer::Reserve() {
  // Zero means no price seen yet. Prices of 300 and 500 give a reserve of 150; with neither
  // manager present it is 0.
  int cheaper = 0;
  for (UpgradeManager* m : std::initializer_list<UpgradeManager*>{
           HeroUpgradeManager::Instance.Get(), TrainUpgradeManager::Instance.Get()})
    if (m) cheaper = cheaper ? std::min(cheaper, m->UpgradePrice()) : m->UpgradePrice();
  return cheaper / 2;
}

// No reserve is kept here, and on equal prices the button found first wins.
bool MetaPlayer::BuyUpgrade() {
  UpgradeButton* pick = nullptr;
  for (UpgradeButton* b : tl::Engine::Current().FindObjectsOfType<UpgradeButton>()) {
    auto* button = b->GetObject().GetComponent<tl::Button>();
    UpgradeManager* m = b->Manager();
    if (!button || !m || !button->IsInteractable() || !b->GetObject().ActiveInHierarchy()) continue;
    if (!pick || m->UpgradePrice() < pick->Manager()->UpgradePrice()) pick = b;
  }
  if (!pick) return false;
  pick->GetObject().GetComponent<tl::Button>()->Click();
  return true;
}

}  // namespace game
