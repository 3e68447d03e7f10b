/*
 * Tests how the hero gains experience, rises in level, is offered perks and gets his picks back
 * from a save. The gain tests and the first-aid test use the real hero with the level begun; the
 * offer, pick and restore tests build an ExperienceTestHero whose perks are described by flags.
 * Events are gathered into one log, so the order of level and bar updates is checked along with
 * their values. Offers are drawn at random, so their rules are checked over several seeds or many
 * draws.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fmt/core.h"
#include "hero/HeroTestWorld.h"
#include "perks/ExperienceTestHero.h"
#include "perks/HeroExperience.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/EventLog.h"

namespace game::test {
namespace {

// The experience's events, in the order they come, in one log.
struct ExperienceEvents {
  // Subscribes to both events at once. Only what happens after construction is logged, so a test
  // creates this just before the calls it wants to observe.
  explicit ExperienceEvents(HeroExperience& xp) {
    log.On(xp.OnXPUpdate, [](float fill) { return fmt::format("xp {}", fill); });
    log.On(xp.OnLevelUpdate, [](int level) { return fmt::format("level {}", level); });
  }
  tl::test::EventLog log;
};

// The real hero in a running level. The pointers lead into the world, which owns the scene and
// must outlive their use.
class HeroExperienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = world.SpawnHero();
    ASSERT_NE(hero, nullptr);
    xp = hero->GetObject().GetComponent<HeroExperience>();
    ASSERT_NE(xp, nullptr) << "the hero template carries the experience";
    world.BeginLevel();
    // One frame lets the components start before a test adds experience.
    world.ctx.Step();
  }
  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroExperience* xp = nullptr;
};

TEST(HeroExperienceCurveTest, EachLevelNeedsAFifthMoreRoundedHalfToEven) {
  // Each threshold comes from the unrounded power of 1.2, not from the rounded threshold before
  // it: level 3 is 172.8, giving 173, and level 4 is 207.36, giving 207, where 173 times 1.2 would
  // have given 208.
  const std::vector<int> expected = {100, 120, 144, 173, 207, 249, 299, 358, 430, 516};
  std::vector<int> thresholds;
  for (int level = 0; level < static_cast<int>(expected.size()); ++level)
    thresholds.push_back(HeroExperience::Threshold(100, 1.2f, level));
  EXPECT_EQ(thresholds, expected);
}

TEST_F(HeroExperienceTest, IsTheOneInstanceAndStartsAtLevelZero) {
  EXPECT_EQ(HeroExperience::Instance(), xp);
  EXPECT_EQ(xp->Level(), 0);
  EXPECT_EQ(xp->XP(), 0);
  EXPECT_EQ(xp->MaxXP(), 100);
}

TEST_F(HeroExperienceTest, ReachingTheThresholdRaisesTheLevelBeforeTheBarEmpties) {
  ExperienceEvents events(*xp);
  xp->AddXP(40);
  // 40 and 60 make exactly 100, so meeting the threshold is enough. The level event comes first,
  // and the bar is then reported against the new maximum of 120.
  xp->AddXP(60);
  EXPECT_EQ(xp->Level(), 1);
  EXPECT_EQ(xp->XP(), 0);
  EXPECT_EQ(xp->MaxXP(), 120);
  EXPECT_EQ(events.log, (std::vector<std::string>{"xp 0.4", "level 1", "xp 0"}));
}

TEST_F(HeroExperienceTest, ABigGainRaisesOneLevelAndTheSurplusRaisesTheNextWithTheNextCrystal) {
  ExperienceEvents events(*xp);
  // One call raises at most one level: 250 less 100 leaves 150, already above the next threshold
  // of 120. The fill would be 150 / 120 = 1.25 and is reported as 1.
  xp->AddXP(250);
  EXPECT_EQ(xp->Level(), 1);
  EXPECT_EQ(xp->XP(), 150);
  EXPECT_EQ(events.log, (std::vector<std::string>{"level 1", "xp 1"})) << "the fill is clamped";
  // Even a small gain triggers the pending level: 150 + 10 - 120 = 40.
  xp->AddXP(10);
  EXPECT_EQ(xp->Level(), 2);
  EXPECT_EQ(xp->XP(), 40);
  EXPECT_EQ(xp->MaxXP(), 144);
  // A gain of zero still runs the threshold check, so it would show a surplus that had been left
  // over.
  xp->AddXP(0);
  EXPECT_EQ(xp->Level(), 2) << "40 of 144 is short of the third level";
}

TEST_F(HeroExperienceTest, NegativeExperienceIsRefusedAndHugeGainsStopAtTheTop) {
  xp->AddXP(60);
  xp->AddXP(-1000);
  EXPECT_EQ(xp->XP(), 60);
  // 60 plus the largest int would overflow. The sum stops at the largest int instead, and the 100
  // for the first level is then taken from it.
  xp->AddXP(std::numeric_limits<int>::max());
  EXPECT_EQ(xp->Level(), 1);
  EXPECT_EQ(xp->XP(), std::numeric_limits<int>::max() - 100);
  EXPECT_EQ(HeroExperience::Threshold(100, 1.2f, 1000), std::numeric_limits<int>::max())
      << "a curve beyond the int range stops at its end";
}

TEST_F(HeroExperienceTest, ADeadHeroGainsNothing) {
  // Damage equal to the full health kills him. The log is attached only afterwards, so it would
  // show nothing but events caused by the gain.
  hero->ApplyDamage(hero->MaxHP());
  ExperienceEvents events(*xp);
  xp->AddXP(500);
  EXPECT_EQ(xp->XP(), 0);
  EXPECT_EQ(xp->Level(), 0);
  EXPECT_TRUE(events.log.empty());
}

// Each case: the hero's perks (S starts active, U active but not usable, R active and required,
// - to unlock), how many cards come, and how many of the first ones are raises.
struct OfferCase {
  const char* perks;
  size_t cards;
  size_t raises;
};

std::vector<PerkSetup> Setups(const std::string& perks) {
  std::vector<PerkSetup> setups;
  // The flags are active, usable and required, in that order. R is therefore active and usable as
  // well, U is active only, and a locked perk counts as usable.
  for (char c : perks) setups.push_back({c != '-', c != 'U', c == 'R'});
  return setups;
}

// The real hero and his real first-aid perk: once unlocked it leads every offer near death and
// is not offered as a raise while the hero is well.
TEST_F(HeroExperienceTest, FirstAidLeadsTheOfferNearDeathAndStaysOutWhileTheHeroIsWell) {
  Perk* restore = nullptr;
  // A perk still locked is found among the disabled ones; selecting it below unlocks it, which it
  // needs in order to lead as a raise.
  for (Perk* perk : xp->DisablePerks())
    if (HeroExperience::PerkName(*perk) == "RestoreHealth") restore = perk;
  ASSERT_NE(restore, nullptr) << "the first skin carries it";
  xp->SelectPerk(restore);
  // Leaves a fifth of the health. Eight seeds then show that the first place is a rule and not a
  // lucky draw.
  hero->ApplyDamage(hero->MaxHP() * 0.8f);
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    tl::Random::Seed(seed);
    std::vector<Perk*> offer = xp->GetRandomPerks();
    ASSERT_FALSE(offer.empty());
    EXPECT_EQ(offer[0], restore) << "seed " << seed;
  }
  // Back at full health the same perk is still active, yet no seed may bring it into the offer.
  hero->RegenHP(hero->MaxHP());
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    tl::Random::Seed(seed);
    std::vector<Perk*> offer = xp->GetRandomPerks();
    EXPECT_EQ(std::count(offer.begin(), offer.end(), restore), 0) << "seed " << seed;
  }
}

TEST(HeroExperienceOfferTest, RaisesComeFirstAndUnlocksFillTheRestUpToFour) {
  const OfferCase cases[] = {
      {"------", 4, 0},   // nothing active: four unlocks
      {"S-----", 4, 1},   // one active: one raise, three unlocks
      {"SSS", 3, 3},      // nothing to unlock: every usable perk
      {"SSSSS", 4, 4},    // never more than four
      {"SSS-", 4, 3},     // one left to unlock: three raises and the unlock
      {"SSSS---", 4, 2},  // both pools full: two and two
      {"SUS---", 4, 2},   // an unusable perk is never offered...
      {"UUS---", 4, 1},   // ...and its places go to unlocks
      {"UU-", 1, 0},      // the sources run dry
      {"UU", 0, 0},       // nothing at all
      {"SRS---", 4, 2},   // the required perk leads and is not drawn again
      {"RSRS--", 4, 2},   // two required ones lead in their order
      {"RRRRR-", 4, 4},   // the required ones alone fill the offer
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.perks);
    ExperienceTestHero h(Setups(c.perks));
    // The setups keep the order of the letters, so letter i describes extras[i] and the required
    // perks are collected in the order in which they must lead.
    std::vector<Perk*> required;
    for (size_t i = 0; i < h.extras.size(); ++i)
      if (c.perks[i] == 'R') required.push_back(h.extras[i]);
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      tl::Random::Seed(seed);
      std::vector<Perk*> offer = h.xp->GetRandomPerks();
      ASSERT_EQ(offer.size(), c.cards);
      EXPECT_EQ(std::set<Perk*>(offer.begin(), offer.end()).size(), offer.size()) << "no repeats";
      for (size_t i = 0; i < offer.size(); ++i) {
        // Cards below the raises count must be active perks and those after it locked ones, which
        // checks both the number of raises and their place at the front.
        EXPECT_EQ(offer[i]->Active(), i < c.raises) << "card " << i;
        EXPECT_TRUE(!offer[i]->Active() || offer[i]->CanUse()) << "card " << i;
      }
      // With RRRRR- there are five required perks but only four cards, so just the first four are
      // compared.
      size_t leading = std::min(required.size(), offer.size());
      EXPECT_TRUE(std::equal(required.begin(), required.begin() + leading, offer.begin()));
    }
  }
}

TEST(HeroExperienceOfferTest, DrawsDifferentPerksFromThePools) {
  // Four active and six locked perks give two raises and two unlocks per offer, so 40 offers make
  // 80 draws from each pool. A perk that could never be drawn would be missing from the set.
  ExperienceTestHero h(Setups("SSSS------"));
  std::set<Perk*> seen;
  for (int i = 0; i < 40; ++i)
    for (Perk* perk : h.xp->GetRandomPerks()) seen.insert(perk);
  EXPECT_EQ(seen.size(), h.extras.size()) << "every perk turns up sooner or later";
}

TEST(HeroExperiencePickTest, TheFirstPickUnlocksAndLaterOnesRaiseEachCounted) {
  // One extra perk starts active; the second argument adds Alpha and Beta, which start locked.
  ExperienceTestHero h({PerkSetup{true}}, true);
  EXPECT_EQ(h.xp->ActivePerks(), (std::vector<Perk*>{h.extras[0]})) << "moved on start";
  EXPECT_EQ(h.xp->DisablePerks(), (std::vector<Perk*>{h.alpha, h.beta}));
  EXPECT_EQ(h.extras[0]->UpgradeableParams().size(), 1u) << "activated once";

  h.xp->SelectPerk(h.beta);
  EXPECT_TRUE(h.beta->Active());
  EXPECT_EQ(h.beta->Level(), 0) << "unlocking raises nothing";
  EXPECT_EQ(h.xp->DisablePerks(), (std::vector<Perk*>{h.alpha}));
  EXPECT_EQ(h.xp->ActivePerks(), (std::vector<Perk*>{h.extras[0], h.beta}));

  // The picks alternate between two perks, so a level or count kept for the wrong perk would show.
  h.xp->SelectPerk(h.beta);
  h.xp->SelectPerk(h.extras[0]);
  h.xp->SelectPerk(h.beta);
  EXPECT_EQ(h.beta->Level(), 2);
  EXPECT_EQ(h.beta->param.CurrentLevel(), 2);
  EXPECT_EQ(h.extras[0]->Level(), 1);
  // The saved number counts picks, not levels: Beta has one unlock and two raises, three in all,
  // while Extra began unlocked and has only its one raise.
  EXPECT_EQ(h.xp->SelectedPerksToSave(), (HeroExperience::PerkPicks{{"Beta", 3}, {"Extra", 1}}));
}

TEST(HeroExperienceRestoreTest, ReplaysTheSavedPicksAndSetsTheLevelAndTheBar) {
  ExperienceTestHero h({}, true);
  ExperienceEvents events(*h.xp);
  // Four picks in all give level 4, whose threshold is 207. Alpha's first pick unlocks it and the
  // other two raise it to level 2; Beta's single pick only unlocks it. The replay announces the
  // final level and bar once, not once per pick.
  h.xp->SetPerksFromSaveData(50, {{"Alpha", 3}, {"Beta", 1}});
  EXPECT_EQ(h.xp->Level(), 4);
  EXPECT_EQ(h.xp->XP(), 50);
  EXPECT_EQ(h.xp->MaxXP(), 207);
  EXPECT_EQ(events.log, (std::vector<std::string>{"level 4", fmt::format("xp {}", 50.0f / 207)}));
  EXPECT_TRUE(h.alpha->Active());
  EXPECT_EQ(h.alpha->Level(), 2);
  EXPECT_TRUE(h.beta->Active());
  EXPECT_EQ(h.beta->Level(), 0);
  EXPECT_EQ(h.xp->SelectedPerksToSave(), (HeroExperience::PerkPicks{{"Alpha", 3}, {"Beta", 1}}));
  EXPECT_TRUE(h.xp->DisablePerks().empty());
  EXPECT_EQ(tl::Time::TimeScale(), 1) << "no card, no pause";
}

TEST(HeroExperienceRestoreTest, NamesOfNoPerkOfTheHeroAreLoggedAndSkippedButTheirPicksCount) {
  ExperienceTestHero h({}, true);
  tl::LogCapture log;
  h.xp->SetPerksFromSaveData(0, {{"Gamma", 2}, {"Alpha", 1}, {"Nonsense", 1}, {"Beta", 0}});
  // 2 + 1 + 1 + 0 = 4: the level comes from all the saved picks, although only Alpha's could be
  // applied.
  EXPECT_EQ(h.xp->Level(), 4);
  EXPECT_TRUE(h.alpha->Active());
  EXPECT_FALSE(h.beta->Active()) << "no picks, no unlock";
  std::vector<std::string> errors;
  // Only error lines are compared, so other log output does not matter here.
  for (const auto& line : log.Lines())
    if (line.level == tl::LogLevel::Error) errors.push_back(line.text);
  EXPECT_EQ(errors, (std::vector<std::string>{"NOT EXIST PERK Gamma", "NOT EXIST PERK "}));
  EXPECT_EQ(h.xp->SelectedPerksToSave(), (HeroExperience::PerkPicks{{"Alpha", 1}}));
}

}  // namespace
}  // namespace game::test
