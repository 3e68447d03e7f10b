/*
 * Tests the life of a perk through TriplePerk: starting, activation, raises picked in play and
 * levels bought between runs. A perk is added, its fields and the saved global level are set, and
 * only then does the first frame start it, since the start is when both are read. Activation fills
 * a queue of parameters, and each raise takes the front one and puts it at the back unless it has
 * reached its maximum. Buying a global level changes the save and reports old and new values
 * without touching a perk already started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/KeySave.h"
#include "hero/HeroTestWorld.h"
#include "perks/PerkTestSupport.h"

namespace game::test {
namespace {

// A TriplePerk on a child of the real hero, started by the first frame.
class PerkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type must be registered before SetField can look up its described fields.
    TriplePerk::Register();
    hero = world.SpawnHero();
    ASSERT_NE(hero, nullptr);
  }
  // Adds the perk without running a frame, so a test can still set fields, saved levels and
  // listeners before it starts. Without a parent given it goes below the hero.
  TriplePerk* AddPerk(const std::string& first, const std::string& second, const std::string& third,
                      tl::SceneObject* parent = nullptr) {
    tl::SceneObject* o = tl::SceneObject::Create("Perk", parent ? parent : &hero->GetObject());
    auto* perk = o->AddComponent<TriplePerk>();
    perk->first = MakeParam(first);
    perk->second = MakeParam(second);
    perk->third = MakeParam(third);
    return perk;
  }
  // Which parameter each pick raised, by name.
  std::vector<std::string> Pick(TriplePerk& perk, int picks) {
    std::vector<std::string> raised;
    for (int i = 0; i < picks; ++i) {
      // The next parameter is read before the raise, because the raise moves the queue on.
      PerkParam* next = perk.GetUpgradeableParam();
      raised.push_back(next ? next->Header() : "none");
      perk.UpgradeParam();
    }
    return raised;
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
};

// The second parameter takes a single raise, so it is the one that drops out of the turn; the
// other two set no maximum.
constexpr const char* kFirst = R"({"_header": "first", "_value": 1})";
constexpr const char* kSecondMaxOne = R"({"_header": "second", "_maxLevel": 1})";
constexpr const char* kThird = R"({"_header": "third"})";

TEST_F(PerkTest, ActivationQueuesTheParametersAndCountsNoLevel) {
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
  world.ctx.Step();
  EXPECT_FALSE(perk->Active());
  EXPECT_TRUE(perk->UpgradeableParams().empty());
  int activations = 0;
  tl::Connection c = perk->OnActivate.Subscribe([&] { ++activations; });
  perk->Activate();
  EXPECT_TRUE(perk->Active());
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(perk->Level(), 0);
  // Pointers are compared, so the queue must hold the perk's own parameters, in the order
  // GetParams gives them.
  EXPECT_EQ(perk->UpgradeableParams(),
            (std::vector<PerkParam*>{&perk->first, &perk->second, &perk->third}));
}

TEST_F(PerkTest, PicksTakeTheParametersInTurnAndSkipAMaxedOne) {
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
  world.ctx.Step();
  perk->Activate();
  // After the first round the second parameter is full and leaves, so first and third alternate: 3
  // + 1 + 3 = 7 raises.
  EXPECT_EQ(Pick(*perk, 7), (std::vector<std::string>{"first", "second", "third", "first", "third",
                                                      "first", "third"}));
  EXPECT_EQ(perk->Level(), 7);
  EXPECT_EQ(perk->first.CurrentLevel(), 3);
  EXPECT_EQ(perk->second.CurrentLevel(), 1);
  EXPECT_EQ(perk->third.CurrentLevel(), 3);
  EXPECT_TRUE(perk->CanUse());
}

TEST_F(PerkTest, TheLastParameterAtItsMaximumEndsTheRaises) {
  TriplePerk* perk = AddPerk(R"({"_header": "first", "_maxLevel": 2})", kSecondMaxOne,
                             R"({"_header": "third", "_maxLevel": 1})");
  world.ctx.Step();
  perk->Activate();
  // Second and third leave after one raise each, and first leaves after its second: four raises
  // empty the queue and make the perk unusable.
  EXPECT_EQ(Pick(*perk, 4), (std::vector<std::string>{"first", "second", "third", "first"}));
  EXPECT_FALSE(perk->CanUse());
  EXPECT_TRUE(perk->UpgradeableParams().empty());
  EXPECT_EQ(perk->GetUpgradeableParam(), nullptr);
  perk->UpgradeParam();
  EXPECT_EQ(perk->Level(), 4) << "a spent perk takes no more picks";
}

TEST_F(PerkTest, TheMaximumCountsInLevelLevelsOnly) {
  TriplePerk* perk = AddPerk(R"({"_header": "first", "_maxLevel": 1})", kSecondMaxOne, kThird);
  KeySave::SetInt(TriplePerk::kKey, 3);
  world.ctx.Step();
  // Global level 3 gives the first parameter a share of 2, already above its maximum of 1. It can
  // still be raised once in play and leaves the queue only after that.
  EXPECT_EQ(perk->first.UpgradeLevel(), 2);
  perk->Activate();
  perk->UpgradeParam();
  EXPECT_EQ(perk->UpgradeableParams(), (std::vector<PerkParam*>{&perk->second, &perk->third}));
}

TEST_F(PerkTest, AStartActivePerkIsUnlockedBeforeTheFirstLevelUp) {
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
  // Has to be set before the first frame, where the start turns the flag into a real activation
  // with a filled queue.
  SetField(*perk, "_active", true);
  world.ctx.Step();
  EXPECT_TRUE(perk->Active());
  EXPECT_EQ(perk->Level(), 0);
  EXPECT_EQ(perk->UpgradeableParams().size(), 3u);
}

TEST_F(PerkTest, TheGlobalLevelIsInForceBeforeAStartActivePerkActivates) {
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
  SetField(*perk, "_active", true);
  KeySave::SetInt(TriplePerk::kKey, 3);
  // Stays at -1 if the activation never comes. The listener reads the share at that very moment: 2
  // of global level 3, so the global level must already have been applied.
  int firstShareAtActivation = -1;
  tl::Connection c =
      perk->OnActivate.Subscribe([&] { firstShareAtActivation = perk->first.UpgradeLevel(); });
  world.ctx.Step();
  EXPECT_EQ(perk->appliedGlobalLevels, (std::vector<int>{3}));
  EXPECT_EQ(firstShareAtActivation, 2);
}

TEST_F(PerkTest, AnInactivePerkStillTakesItsGlobalLevel) {
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
  KeySave::SetInt(TriplePerk::kKey, 2);
  world.ctx.Step();
  EXPECT_FALSE(perk->Active());
  // Global level 2 gives the first parameter one level, and 1 times 1 is 1; at level 0 the value
  // would be 0.
  EXPECT_FLOAT_EQ(perk->first.TotalValue(), 1);
}

TEST_F(PerkTest, GameStartedFollowsTheLevel) {
  struct Probe : TriplePerk {
    // Makes the perk's own view of the running level readable from the test.
    bool Started() const { return GameStarted(); }
  };
  tl::SceneObject* o = tl::SceneObject::Create("Perk", &hero->GetObject());
  auto* perk = o->AddComponent<Probe>();
  world.ctx.Step();
  EXPECT_FALSE(perk->Started());
  world.BeginLevel();
  EXPECT_TRUE(perk->Started());
  world.game->PlayerDie();
  EXPECT_FALSE(perk->Started());
}

TEST_F(PerkTest, TheHerosDeathStopsAnActivePerkButKeepsItsLevels) {
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
  world.ctx.Step();
  world.BeginLevel();
  perk->Activate();
  perk->UpgradeParam();
  hero->ApplyDamage(hero->MaxHP());
  EXPECT_FALSE(perk->Active());
  EXPECT_EQ(perk->Level(), 1);
  EXPECT_EQ(perk->first.CurrentLevel(), 1);
  // The raised parameter went to the back of the queue and did not leave it, so all three are
  // still there after the death.
  EXPECT_EQ(perk->UpgradeableParams().size(), 3u);
}

TEST_F(PerkTest, WithoutAHeroAbovePerkSwitchesOffButCanStillBeBought) {
  tl::SceneObject* preview = tl::SceneObject::Create("Merge Board Soldier");
  // The preview object has no hero above it, so the start disables the perk and applies no global
  // level, although level 4 is saved.
  TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird, preview);
  SetField(*perk, "_active", true);
  KeySave::SetInt(TriplePerk::kKey, 4);
  world.ctx.Step();
  EXPECT_FALSE(perk->Active());
  EXPECT_FALSE(perk->Enabled());
  EXPECT_TRUE(perk->appliedGlobalLevels.empty());
  // Buying needs only the save, so it works on the disabled perk and takes the level from 4 to 5.
  perk->GlobalUpgrade();
  EXPECT_EQ(KeySave::GetInt(TriplePerk::kKey), 5);
}

// Odd global levels go to the first parameter, even ones to the second; the third has none.
TEST_F(PerkTest, TheGlobalLevelIsSplitBetweenTheFirstTwoParameters) {
  struct Case {
    int level, first, second;
  };
  for (Case c : {Case{1, 1, 0}, Case{2, 1, 1}, Case{5, 3, 2}}) {
    SCOPED_TRACE(c.level);
    // The global level is applied at the start, so each case needs a new perk. For level 5 the
    // first parameter gets levels 1, 3 and 5 and the second gets 2 and 4.
    TriplePerk* perk = AddPerk(kFirst, kSecondMaxOne, kThird);
    KeySave::SetInt(TriplePerk::kKey, c.level);
    world.ctx.Step();
    EXPECT_EQ(perk->first.UpgradeLevel(), c.first);
    EXPECT_EQ(perk->second.UpgradeLevel(), c.second);
    EXPECT_EQ(perk->third.UpgradeLevel(), 0);
  }
}

// A perk with the titles, base values and icons that a purchase reports. No frame is run here, so
// a test decides whether the perk has started before it buys.
class PerkGlobalUpgradeTest : public PerkTest {
 protected:
  void SetUp() override {
    PerkTest::SetUp();
    perk = AddPerk(R"({"_header": "first", "_value": 5, "_upgradeTitle": "Damage",
                       "_upgradeBaseValue": 10, "_icon": "UI/Icons/Upgrade"})",
                   R"({"_header": "second", "_value": 0.1, "_upgradeTitle": "Cooldown",
                       "_upgradeBaseValue": 1, "_upgradeAddValue": false})",
                   kThird);
    // The perk's own icon stands in for a parameter that names none, as the second one does.
    SetField(*perk, "_icon", std::string("UI/Icons/Shield"));
  }
  TriplePerk* perk = nullptr;
};

TEST_F(PerkGlobalUpgradeTest, TheFirstBuyStartsFromTheBaseAndTheNextReportsTheSecondParameter) {
  // From no level to level 1 the report goes from the base of 10 to 10 + 5 = 15.
  Perk::GlobalUpgradeResult first = perk->GlobalUpgrade();
  EXPECT_EQ(KeySave::GetInt(TriplePerk::kKey), 1);
  EXPECT_EQ(first.name, "Damage");
  EXPECT_EQ(first.icon, "UI/Icons/Upgrade");
  EXPECT_FLOAT_EQ(first.oldValue, 10);
  EXPECT_FLOAT_EQ(first.newValue, 15);

  Perk::GlobalUpgradeResult second = perk->GlobalUpgrade();
  EXPECT_EQ(KeySave::GetInt(TriplePerk::kKey), 2);
  EXPECT_EQ(second.name, "Cooldown");
  EXPECT_EQ(second.icon, "UI/Icons/Shield") << "a parameter without an icon shows the perk's";
}

TEST_F(PerkGlobalUpgradeTest, ASubtractingParameterShowsItsValueGoingDown) {
  // The figures follow the whole saved level: at 1 the value is 1 - 0.1 = 0.9, and after the buy
  // at 2 it is 1 - 0.2 = 0.8.
  KeySave::SetInt(TriplePerk::kKey, 1);
  Perk::GlobalUpgradeResult r = perk->GlobalUpgrade();
  EXPECT_FLOAT_EQ(r.oldValue, 0.9f) << "1.0 less 0.1 for the level already bought";
  EXPECT_FLOAT_EQ(r.newValue, 0.8f);
}

TEST_F(PerkGlobalUpgradeTest, TheBoughtLevelWaitsForTheNextStart) {
  // The perk starts at global level 0 here; the purchase afterwards changes only the save, and the
  // share stays 0.
  world.ctx.Step();
  perk->GlobalUpgrade();
  EXPECT_EQ(perk->first.UpgradeLevel(), 0);
}

}  // namespace
}  // namespace game::test
