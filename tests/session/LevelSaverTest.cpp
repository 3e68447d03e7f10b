/*
 * Checks the saved level from both sides: LevelSaveData turns text into a record and back, and
 * LevelSaver decides when that text is stored, offered, applied, deleted or set aside. The saver
 * tests work on the in-memory preference store. Pausing or quitting during a level writes the
 * record, and Restart loads the scene again over the same store so that the popup can offer it. A
 * record placed in the store by hand must therefore be there before Restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "perks/HeroExperience.h"
#include "perks/Perk.h"
#include "pickups/MoneySpawner.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "session/LevelSaveData.h"
#include "session/LevelSaver.h"
#include "train/Train.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

using test::GameScene;
constexpr const char* kPopup = "UI/Safe Area/Save Popup";
constexpr const char* kContinue = "UI/Safe Area/Save Popup/Card/Continue Button";
constexpr const char* kStartNew = "UI/Safe Area/Save Popup/Card/Start New Button";
// Kept in the exact order and number format ToJson writes, since one test compares the text
// itself. It has no wave fields.
constexpr const char* kExample =
    R"({"HeroPosition":{"x":3.5,"y":0.0,"z":-12.25},"CurrentWave":2,"PlaceRails":0,)"
    R"("TrainHealth":0.0,"TrainMaxDistance":0.0,"HeroXP":7,"PerkNames":["SplashBullets",)"
    R"("SpeedPerk"],"PerkLevels":[2,1],"HeroHP":84,"MoneyCollected":23})";

std::string Stored() { return tl::Prefs::GetString(LevelSaver::KEYSAVE); }

// A record that fails to parse is reported, and the caller gets a default one.
LevelSaveData StoredRecord() {
  LevelSaveData record;
  std::string error;
  EXPECT_TRUE(LevelSaveData::Parse(Stored(), record, error)) << error;
  return record;
}

// The scene loaded again in the same process and store, as the next start of the app.
void Restart(GameScene& s) {
  // StartScene already steps one frame, so two have run on return. Pointers to the old scene's
  // objects must be fetched again afterwards.
  s.ctx.StartScene(1);
  s.ctx.Step();
}

void KillEnemies(int count) {
  // The count drops only for objects that are an Enemy; other EnemyBase kinds are passed over
  // without using it up.
  for (EnemyBase* e : EnemyManager::AliveEnemies())
    if (auto* enemy = dynamic_cast<Enemy*>(e); enemy && count-- > 0) enemy->ApplyDamage(1e6f);
}

TEST(LevelSaveDataTest, TheExampleRecordLoadsWithItsZerosMeaningNotSaved) {
  GameScene s;  // registers the perk classes the record names
  LevelSaveData r;
  std::string error;
  ASSERT_TRUE(LevelSaveData::Parse(kExample, r, error)) << error;
  EXPECT_EQ(r.HeroPosition, (tl::Vec3{3.5f, 0, -12.25f}));
  EXPECT_EQ(r.CurrentWave, 2);
  EXPECT_EQ(r.HeroXP, 7);
  EXPECT_EQ(r.PerkNames, (std::vector<std::string>{"SplashBullets", "SpeedPerk"}));
  EXPECT_EQ(r.PerkLevels, (std::vector<int>{2, 1}));
  EXPECT_EQ(r.HeroHP, 84);
  EXPECT_EQ(r.MoneyCollected, 23);
  EXPECT_TRUE(r.WaveSpawned.empty() && r.WaveKilled.empty()) << "an older form: no wave progress";
  // Both sides are cut just before the example's closing brace, because the current form goes on
  // with the wave fields there.
  EXPECT_EQ(r.ToJson().substr(0, std::string(kExample).size() - 1),
            std::string(kExample).substr(0, std::string(kExample).size() - 1))
      << "written back in the same order and form";
}

TEST(LevelSaveDataTest, RecordsThatNoLevelCanReachAreRejectedWithTheReason) {
  GameScene s;
  struct Case {
    std::string text;
    std::string reason;
  };
  const std::string hp = R"("HeroHP":50)";
  // Each text is paired with a fragment of its error. The two huge positions fail at different
  // points: 1e999 does not even fit a double, so the JSON parser refuses it, while 1e39 fits a
  // double but exceeds a float's range of about 3.4e38. "Hero" is a class of the game but not a
  // perk, and the last case has two killed where only one was spawned.
  const std::vector<Case> cases = {
      {"", "syntax error"},
      {"{\"HeroHP\":50", "syntax error"},
      {"[1,2]", "expected a JSON object"},
      {R"({"HeroHP":"full"})", "HeroHP"},
      {R"({"HeroHP":50,"Lives":3})", "unknown field"},
      {R"({"HeroHP":0})", "HeroHP 0 is not above 0"},
      {R"({"HeroHP":50,"MoneyCollected":-1})", "must not be negative"},
      {R"({"HeroHP":50,"TrainHealth":-5})", "TrainHealth"},
      {R"({"HeroHP":50,"HeroPosition":{"x":1e999,"y":0,"z":0}})", "number overflow"},
      {R"({"HeroHP":50,"HeroPosition":{"x":1e39,"y":0,"z":0}})", "HeroPosition"},
      {R"({"HeroHP":50,"PerkNames":["SpeedPerk"],"PerkLevels":[]})", "differ in length"},
      {R"({"HeroHP":50,"PerkNames":["Jetpack"],"PerkLevels":[1]})", "unknown perk 'Jetpack'"},
      {R"({"HeroHP":50,"PerkNames":["Hero"],"PerkLevels":[1]})", "unknown perk 'Hero'"},
      {R"({"HeroHP":50,"PerkNames":["SpeedPerk","SpeedPerk"],"PerkLevels":[1,1]})", "twice"},
      {R"({"HeroHP":50,"PerkNames":["SpeedPerk"],"PerkLevels":[0]})", "0 picks"},
      {R"({"HeroHP":50,"WaveSpawned":[1,0],"WaveKilled":[0,0]})", "one count per enemy kind"},
      {R"({"HeroHP":50,"WaveSpawned":[1,0,0,0],"WaveKilled":[2,0,0,0]})", "WaveKilled[0]"},
  };
  for (const Case& c : cases) {
    LevelSaveData r;
    // A value no case contains, so a partly applied or reset record would show.
    r.HeroXP = 99;
    std::string error;
    EXPECT_FALSE(LevelSaveData::Parse(c.text, r, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(r.HeroXP, 99) << "a rejected text leaves the record alone: " << c.text;
  }
}

TEST(LevelSaverTest, PausingInTheMenuWritesNothingAndKeepsAnOlderRecord) {
  GameScene s;
  s.ctx.engine().SetAppPaused(true);
  s.ctx.engine().SetAppPaused(false);
  EXPECT_FALSE(tl::Prefs::HasKey(LevelSaver::KEYSAVE));

  // Stored before the restart because the offer is made as the scene starts.
  tl::Prefs::SetString(LevelSaver::KEYSAVE, kExample);
  Restart(s);
  EXPECT_TRUE(s.Active(kPopup)) << "a stored record is offered";
  s.ctx.engine().SetAppPaused(true);
  // The text must be untouched, not merely equivalent: a pause in the menu must not rewrite it.
  EXPECT_EQ(Stored(), kExample);
}

TEST(LevelSaverTest, HealthIsStoredRoundedHalfToEven) {
  // The two halves tell the rounding rule apart: 84.5 goes down to 84 and 85.5 up to 86, whereas
  // rounding halves up would give 85 for the first.
  const std::vector<std::pair<float, int>> cases = {{84.5f, 84}, {85.5f, 86}, {99.4f, 99}};
  for (auto [health, stored] : cases) {
    GameScene s;
    s.PressJoystick();
    Hero* hero = Hero::Instance.Get();
    // Sets the health directly, so the fraction reaches the saver without any damage calculation.
    hero->SetDataFromSaveData(hero->Position(), health);
    s.ctx.engine().SetAppPaused(true);
    EXPECT_EQ(StoredRecord().HeroHP, stored) << health;
  }
}

TEST(LevelSaverTest, ALevelWithoutPerksStoresEmptyArrays) {
  GameScene s;
  s.PressJoystick();
  // Quitting stores the level as pausing does.
  s.ctx.engine().Quit();
  EXPECT_NE(Stored().find(R"("PerkNames":[],"PerkLevels":[])"), std::string::npos) << Stored();
}

TEST(LevelSaverTest, WinningOrLosingDeletesTheRecordTheMomentTheLevelFinishes) {
  for (bool win : {true, false}) {
    GameScene s;
    s.PressJoystick();
    s.ctx.engine().SetAppPaused(true);
    s.ctx.engine().SetAppPaused(false);
    // Ending the app pause leaves the Pause Panel open, so the level goes on only after its button
    // is clicked.
    ASSERT_TRUE(s.Click("UI/Safe Area/Pause Panel/Resume Button"));
    ASSERT_TRUE(tl::Prefs::HasKey(LevelSaver::KEYSAVE));
    // Starts as true so that the test also fails if the event is never raised.
    bool present = true;
    // Looks at the store from inside the event: the record must be gone by the time this handler
    // runs, not some frames later.
    tl::Connection after = s.game().OnLevelFinish.Subscribe(
        [&] { present = tl::Prefs::HasKey(LevelSaver::KEYSAVE); });
    if (win) {
      s.game().CompleteLevel();
      // A win finishes the level only after a delay, so time has to pass; a loss raises the event
      // within PlayerDie itself.
      s.ctx.Simulate(1.1f);
    } else {
      s.game().PlayerDie();
    }
    EXPECT_FALSE(present) << (win ? "win" : "loss");
    s.ctx.engine().SetAppPaused(true);
    EXPECT_FALSE(tl::Prefs::HasKey(LevelSaver::KEYSAVE)) << "nothing is saved after the end";
  }
}

// Changes every part of the level that is saved, pauses, restarts and continues, then compares
// both the restored objects and a second save with the first.
TEST(LevelSaverTest, ContinuingAfterAKillRestoresTheLevelAndSavesTheSameRecordAgain) {
  GameScene s(GameScene::kFirstArena);
  s.PressJoystick();
  // Only the test kills: the hero holds his fire.
  Hero::Instance->GetObject().GetComponentInChildren<HeroShooter>()->SetEnabled(false);
  // Enough of the wave out that some stay alive after two kills, whatever the level's pace.
  for (int second = 0; second < 30 && WaveManager::Instance()->AliveEnemies() < 3; ++second)
    s.ctx.Simulate(1);
  KillEnemies(2);
  HeroExperience* xp = HeroExperience::Instance();
  xp->SelectPerk(xp->DisablePerks().front());
  xp->AddXP(30);
  s.game().SetMoneyCollected(17);
  for (int part = 0; part < 2; ++part) Railroad::Instance->GetNextRailsInfo().Rails->BuildPart();
  Train* train = Train::Instance.Get();
  ASSERT_TRUE(train) << "every railway level has its train";
  // The distance is read back after being set, so the later comparison uses what the train really
  // holds.
  train->SetDataFromSaveData(120, train->MaxDistance() + 1.5f);
  const float trainDistance = train->MaxDistance();
  Hero* hero = Hero::Instance.Get();
  // 61.5 is stored as 62 by rounding half to even, hence the 62.0 expected after continuing.
  hero->SetDataFromSaveData({2.5f, hero->Position().y, -4}, 61.5f);
  s.ctx.engine().SetAppPaused(true);
  // The killed enemies' crystals may have reached the hero too.
  const int experience = xp->XP();
  ASSERT_GE(experience, 30);
  const std::string saved = Stored();
  const LevelSaveData record = StoredRecord();
  const int dead = WaveManager::Instance()->DeadEnemies();
  const int total = WaveManager::Instance()->TotalEnemies();
  ASSERT_GE(dead, 2);
  // Adding up just the first two kinds is enough here, and the check would fail if an enemy of
  // another kind had died.
  ASSERT_EQ(record.WaveKilled[0] + record.WaveKilled[1], dead) << saved;
  ASSERT_GT(record.WaveSpawned[0] + record.WaveSpawned[1], dead)
      << "some enemies were alive: they must come back";

  Restart(s);
  // Read before Continue is clicked, so this is the limit of a fresh level; continuing must lower
  // it by the 17 collected.
  const int spawnLimit = MoneySpawner::Instance->MaxSpawnCount();
  ASSERT_TRUE(s.Active(kPopup));
  ASSERT_TRUE(s.Click(kContinue));
  EXPECT_FALSE(s.Active(kPopup));
  hero = Hero::Instance.Get();
  EXPECT_EQ(hero->Position().x, 2.5f);
  EXPECT_EQ(hero->Position().z, -4.0f);
  EXPECT_EQ(hero->CurrentHP(), 62.0f);
  xp = HeroExperience::Instance();
  EXPECT_EQ(xp->XP(), experience);
  EXPECT_EQ(xp->Level(), 1);
  EXPECT_EQ(xp->SelectedPerksToSave().size(), 1u);
  EXPECT_EQ(s.game().MoneyCollected(), 17);
  EXPECT_EQ(MoneySpawner::Instance->MaxSpawnCount(), spawnLimit - 17)
      << "the money already collected counts against the spawner's limit";
  EXPECT_EQ(Railroad::Instance->TotalBuildedParts(), 2);
  ASSERT_TRUE(Train::Instance);
  EXPECT_EQ(Train::Instance->CurHealth(), 120);
  EXPECT_EQ(Train::Instance->MaxDistance(), trainDistance);
  WaveManager* waves = WaveManager::Instance();
  EXPECT_EQ(waves->DeadEnemies(), dead);
  EXPECT_EQ(waves->TotalEnemies(), total) << "the level's enemy total stays whole";
  int queued = 0;
  for (const SpawnQueue& entry : waves->Queue()) queued += entry.LeftCount;
  // Enemies that were spawned but alive at the save go back into the queue, so with 2 dead the
  // queue holds the total less 2.
  EXPECT_EQ(queued, total - dead) << "only the killed are out of the queue";

  // Needed before the pause, since pausing in the menu writes nothing.
  s.game().StartGame();
  s.ctx.engine().SetAppPaused(true);
  // Text for text the same, so neither restoring nor saving again loses or shifts a value.
  EXPECT_EQ(Stored(), saved);
}

TEST(LevelSaverTest, StartingNewLeavesTheRecordAndTheLevelAsTheyAre) {
  GameScene s;
  tl::Prefs::SetString(LevelSaver::KEYSAVE, kExample);
  Restart(s);
  ASSERT_TRUE(s.Click(kStartNew));
  EXPECT_FALSE(s.Active(kPopup));
  EXPECT_EQ(Stored(), kExample);
  // The example holds 23 money and 7 experience, so zeros show that none of it was applied.
  EXPECT_EQ(s.game().MoneyCollected(), 0);
  EXPECT_EQ(HeroExperience::Instance()->XP(), 0);
}

TEST(LevelSaverTest, ARecordThatCannotBeContinuedIsSetAsideWithOneErrorAndTheMenuWorks) {
  // The first two texts are refused by Parse on their own. The other two are well formed but do
  // not fit the level: 9 strong enemies where the wave has 4, and 9999 rails.
  const std::vector<std::string> bad = {
      "{\"HeroHP\":", R"({"HeroHP":50,"PerkNames":["Jetpack"],"PerkLevels":[1]})",
      // The first level's wave holds 4 strong enemies.
      R"({"HeroHP":50,"WaveSpawned":[0,9,0,0],"WaveKilled":[0,0,0,0]})",
      R"({"HeroHP":50,"PlaceRails":9999})"};
  for (const std::string& text : bad) {
    GameScene s;
    tl::Prefs::SetString(LevelSaver::KEYSAVE, text);
    // Drops what the first start logged, so the count below covers the restart alone.
    s.log.Clear();
    Restart(s);
    EXPECT_EQ(s.log.Count(tl::LogLevel::Error), 1) << text;
    EXPECT_TRUE(s.log.Contains("cannot be continued")) << text;
    EXPECT_FALSE(s.Active(kPopup)) << text;
    EXPECT_FALSE(tl::Prefs::HasKey(LevelSaver::KEYSAVE)) << text;
    // The text moves to another key unchanged, so the next start does not meet it again.
    EXPECT_EQ(tl::Prefs::GetString(LevelSaver::kSetAsideKey), text) << "kept, not lost";
    s.PressJoystick();
    EXPECT_EQ(s.game().GameState(), Game::State::Game) << text;
  }
}

}  // namespace
}  // namespace game
