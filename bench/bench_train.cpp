// What the train costs in a level frame: the stress railway at 200 enemies with the train (the
// locomotive and its three cars unlocked, rolling along the track, wheels, steam, turret and
// healing zone) and the guidance arrows, against the same frame with the train taken out
// before play (the arrows then have nothing to guide to and stay hidden). The train should add
// at most 5 % to the frame. Nothing kills in either frame, so both fight the same crowd: the
// turret's kills would thin the train's crowd and make its frame look the cheaper one.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "HeadlessGame.h"
#include "autoplay/Autoplay.h"
#include "enemies/EnemyManager.h"
#include "paths/PathMover.h"
#include "paths/Waypath.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "train/Train.h"
#include "upgrades/TrainUpgradeManager.h"
#include "ui/arrows/ArrowsPanel.h"
#include "ui/arrows/BorderArrow.h"

namespace game::bench {
namespace {

constexpr int kCrowd = 200;

int ShownArrows(const ArrowsPanel* panel) {
  int shown = 0;
  if (panel)
    for (const tl::Ref<BorderArrow>& arrow : panel->Arrows()) shown += arrow && arrow->Visible();
  return shown;
}

// The rest of the track opens at once so the train keeps rolling through the measurement.
void LetTheTrainRoll() {
  Train* train = Train::Instance.Get();
  PathMover* mover = train ? train->GetPathMover() : nullptr;
  if (mover && mover->Path()) train->SetMaxDistance(mover->Path()->TotalDistance());
}

// Every gun still fires and every hit still lands, with no damage.
bool HoldTheCrowd(HeadlessGame& g, bool withTrain) {
  if (!g.Set("Hero", "HeroShooter", "_damage", "0")) return false;
  if (!withTrain) return true;
  bool ok = g.Set("Stress Railway/Train/Turret Wagon", "TurretWagon", "_damage", "0") &&
            g.Set("Stress Railway/Train/Locomotive/Front", "TrainDeathCollider", "_damage", "0");
  TrainUpgradeManager::OnUpgrade.Invoke();  // the turret takes its new damage
  return ok;
}

void BM_TrainLevelFrame200(benchmark::State& state) {
  bool withTrain = state.range(0) != 0;
  HeadlessGame g;
  tl::Prefs::SetInt("TurretWagonUpgradeLevel", 1);
  tl::Prefs::SetInt("HealingWagonUpgradeLevel", 1);
  if (!g.StartCrowd("Stress Railway", kCrowd)) {
    state.SkipWithError("the level did not load");
    return;
  }
  // The train rolls on through the measurement and never wins the level.
  g.Set("Stress Railway/Train", "Train", "_finishDistance", "100000");
  if (!HoldTheCrowd(g, withTrain)) {
    state.SkipWithError("the damage could not be held back");
    return;
  }
  if (!withTrain && Train::Instance) {
    tl::Destroy(&Train::Instance->GetObject());
    g.Step();
  }
  if (Autoplay* bot = g.Player()) bot->errand.active = false;
  g.WarmUp(kCrowd);
  LetTheTrainRoll();
  // Found once: the panel keeps its own list of arrows.
  const ArrowsPanel* panel = g.Engine().FindObjectOfType<ArrowsPanel>();
  int shownMost = 0;
  int frame = 0;
  for (auto _ : state) {
    g.FightFrame();
    // A look now and then, the same in both frames.
    if (++frame % 120 == 0) shownMost = std::max(shownMost, ShownArrows(panel));
  }
  Train* train = Train::Instance.Get();
  state.counters["enemies"] = static_cast<double>(EnemyManager::AliveEnemies().size());
  state.counters["train"] = train != nullptr;
  state.counters["wagons"] = train ? static_cast<double>(train->Wagons().size()) : 0;
  state.counters["rolling"] = train && train->GetPathMover()->IsMoving();
  state.counters["train_alive"] = train && train->Alive();
  state.counters["arrows_shown_most"] = shownMost;
}
BENCHMARK(BM_TrainLevelFrame200)
    ->ArgName("train")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
