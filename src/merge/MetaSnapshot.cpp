/*
 * Gathers the state of the screens between levels into one record and writes it as JSON. Add
 * registers Json under the name "meta"; each call of Json starts from a fresh record, fills in the
 * board and panels through the two helpers, then adds saved values and upgrade prices. Whatever
 * can't be found keeps the default from the struct, so a snapshot can be taken with no board or
 * upgrade manager present.
 */
#include "merge/MetaSnapshot.h"

#include "game/KeySave.h"
#include "merge/CarsMergeManager.h"
#include "merge/MergePanel.h"
#include "merge/Platform.h"
#include "merge/Tutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "upgrades/HeroUpgradeManager.h"
#include "upgrades/MainUpgradePanel.h"
#include "upgrades/TrainUpgradeManager.h"

namespace game {
namespace {

void ReadBoard(MetaSnapshot& s) {
  tl::Engine& engine = tl::Engine::Current();
  auto boards = engine.FindObjectsOfType<CarsMergeManager>(true);
  // With no board, the cells stay empty and the level and price stay 0.
  if (boards.empty()) return;
  CarsMergeManager& board = *boards.front();
  // Recorded separately, because the values below are read from a hidden board too.
  s.boardShown = board.GetObject().ActiveInHierarchy();
  s.boardCells = board.FieldData();
  s.mainCarLevel = board.HighestLevel();
  s.soldierPrice = board.ItemPrice();
  if (tl::Camera* camera = board.Camera())
    for (int i = 0; i < board.PlatformCount(); ++i)
      if (CarsMerge::Platform* p = board.PlatformAt(i)) {
        tl::Vec3 at = camera->WorldToScreenPoint(p->GetTransform().Position());
        // Points follow the order of PlatformAt, and a null platform adds none, so the list can be
        // shorter than PlatformCount.
        s.cellScreenPoints.push_back({at.x, at.y});
      }
}

void ReadPanels(MetaSnapshot& s) {
  tl::Engine& engine = tl::Engine::Current();
  for (auto* panel : engine.FindObjectsOfType<CarsMerge::MergePanel>())
    if (panel->GetObject().ActiveInHierarchy()) s.openPanels.push_back(panel->GetObject().Name());
  // Step is above 0 only while a tutorial runs, so an idle one can't overwrite the step of a
  // running one.
  for (auto* tutorial : engine.FindObjectsOfType<CarsMerge::Tutorial>())
    if (tutorial->Step() > 0) s.tutorialStep = tutorial->Step();
  // The title is read only while the panel is open, so upgradeResult stays empty otherwise.
  if (MainUpgradePanel* result = MainUpgradePanel::Instance.Get(); result && result->IsOpen()) {
    s.openPanels.push_back(result->GetObject().Name());
    s.upgradeResult = result->Title();
  }
}

}  // namespace

void MetaSnapshot::Describe(tl::Fields<MetaSnapshot>& f) {
  f.Field("boardCells", &MetaSnapshot::boardCells)
      .Field("cellScreenPoints", &MetaSnapshot::cellScreenPoints)
      .Field("boardShown", &MetaSnapshot::boardShown)
      .Field("mainCarLevel", &MetaSnapshot::mainCarLevel)
      .Field("skin", &MetaSnapshot::skin)
      .Field("spawnCount", &MetaSnapshot::spawnCount)
      .Field("soldierPrice", &MetaSnapshot::soldierPrice)
      .Field("tutorialStep", &MetaSnapshot::tutorialStep)
      .Field("tutorialCompleted", &MetaSnapshot::tutorialCompleted)
      .Field("heroUpgradeLevel", &MetaSnapshot::heroUpgradeLevel)
      .Field("heroUpgradePrice", &MetaSnapshot::heroUpgradePrice)
      .Field("trainUpgradeLevel", &MetaSnapshot::trainUpgradeLevel)
      .Field("trainUpgradePrice", &MetaSnapshot::trainUpgradePrice)
      .Field("openPanels", &MetaSnapshot::openPanels)
      .Field("upgradeResult", &MetaSnapshot::upgradeResult);
}

// Hands over the function, not its result, so the state is read when the section is asked for. The
// caller has to keep the returned connection.
tl::Connection MetaSnapshot::Add() { return tl::SnapshotSections::Add("meta", &MetaSnapshot::Json); }

std::string MetaSnapshot::Json() {
  MetaSnapshot s;
  ReadBoard(s);
  ReadPanels(s);
  s.skin = KeySave::GetInt(KeySave::selectedSkinId);
  s.spawnCount = CarsMergeManager::SpawnCarsCount();
  s.tutorialCompleted = CarsMerge::Tutorial::Completed();
  // Without a manager both numbers stay 0, so a price of 0 can also mean that there is none.
  if (HeroUpgradeManager* hero = HeroUpgradeManager::Instance.Get()) {
    s.heroUpgradeLevel = hero->UpgradesBought();
    s.heroUpgradePrice = hero->UpgradePrice();
  }
  if (TrainUpgradeManager* train = TrainUpgradeManager::Instance.Get()) {
    s.trainUpgradeLevel = train->UpgradesBought();
    s.trainUpgradePrice = train->UpgradePrice();
  }
  return tl::RecordJson::Write(s);
}

}  // namespace game
