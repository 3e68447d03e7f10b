/*
 * Checks how blows, bullets, healing, saved data and a raised maximum change the hero's health,
 * and in which order the hero and the game announce it. Fixture tests begin with a hero at full
 * health in a started level. Damage that only prepares a case is dealt before HeroEvents is built,
 * so the log holds just the events of the calls under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fmt/core.h"
#include "hero/HeroSkin.h"
#include "hero/HeroTestWorld.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/CharacterController.h"
#include "support/EventLog.h"

namespace game::test {
namespace {

// The hero's and the game's events, in the order they come, in one log.
struct HeroEvents {
  HeroEvents(Hero& hero, Game& game) {
    log.On(hero.OnHealthChange,
           [](float current, float max) { return fmt::format("health {}/{}", current, max); });
    log.On(hero.OnDamage, "damage");
    log.On(hero.OnTeleport, "teleport");
    // The state is read while OnDie runs, so the entry shows whether the game was already lost at
    // that moment.
    log.On(hero.OnDie,
           [&game] { return std::string("die in ") + Game::StateName(game.GameState()); });
    log.On(game.OnLevelFinish, "level finish");
  }
  tl::test::EventLog log;
};

class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = world.SpawnHero();
    // A fatal failure in SetUp keeps the test body from running, so the tests use hero without a
    // null check.
    ASSERT_NE(hero, nullptr);
    world.BeginLevel();
    world.ctx.Step();
  }
  HeroTestWorld world;
  Hero* hero = nullptr;
};

TEST_F(HeroTest, TakesItsHealthFromTheFirstSkin) {
  EXPECT_EQ(Hero::Instance.Get(), hero);
  EXPECT_TRUE(hero->Alive());
  EXPECT_EQ(hero->MaxHP(), 100);
  EXPECT_EQ(hero->CurrentHP(), 100);
  EXPECT_EQ(hero->TargetableType(), IEnemyTargetable::Type::Hero);
}

TEST_F(HeroTest, TheKillingBlowAnnouncesHealthThenDamageThenTheLostGameThenDeath) {
  // Leaves 30 of 100, so the blow of 50 would reach -20 and has to be clamped to 0.
  hero->ApplyDamage(70);
  HeroEvents events(*hero, *world.game);
  hero->ApplyDamage(50);
  EXPECT_EQ(hero->CurrentHP(), 0);
  EXPECT_FALSE(hero->Alive());
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"health 0/100", "damage", "level finish", "die in Lose"}));
  EXPECT_FALSE(hero->Controller()->Enabled()) << "enemies no longer bump into the body";
  EXPECT_EQ(world.game->GameState(), Game::State::Lose);
}

// One world at a time: each case builds its own.
TEST(HeroDamageTest, IsClampedToTheHealthRangeAndOnlyExactlyZeroKills) {
  struct Case {
    float before, damage, after;
    bool alive;
  };
  // A damage of -80 at 50 would give 130 and stops at 100. With 0.001 left the hero still lives,
  // so health is not rounded before the check for death.
  for (Case c : {Case{100, 0, 100, true}, Case{100, 99.999f, 0.001f, true},
                 Case{50, -80, 100, true}, Case{30, 30, 0, false}, Case{30, 1e9f, 0, false}}) {
    HeroTestWorld local;
    Hero* h = local.SpawnHero();
    local.BeginLevel();
    h->ApplyDamage(100 - c.before);
    HeroEvents events(*h, *local.game);
    h->ApplyDamage(c.damage);
    SCOPED_TRACE(fmt::format("{} - {}", c.before, c.damage));
    EXPECT_NEAR(h->CurrentHP(), c.after, 1e-3f);
    EXPECT_EQ(h->Alive(), c.alive);
    // A kill logs more than two entries, so this is a lower bound; it also guards the index below.
    ASSERT_GE(events.log.size(), 2u) << "every hit, even of 0, is announced";
    EXPECT_EQ(events.log[1], "damage");
  }
}

TEST_F(HeroTest, ADeadHeroIgnoresDamageAndHealingDoesNotRaiseHim) {
  hero->ApplyDamage(100);
  HeroEvents events(*hero, *world.game);
  hero->ApplyDamage(10);
  EXPECT_TRUE(events.log.empty());
  // Healing lifts the number from 0 to 25 but not the death, so Alive cannot be replaced by a test
  // for health above zero.
  hero->RegenHP(25);
  EXPECT_EQ(hero->CurrentHP(), 25);
  EXPECT_FALSE(hero->Alive());
  EXPECT_EQ(events.log, (std::vector<std::string>{"health 25/100"}));
}

TEST_F(HeroTest, HealingStopsAtTheMaximum) {
  hero->ApplyDamage(30);
  HeroEvents events(*hero, *world.game);
  // 70 + 10 gives 80; 570 is then cut to 100, and the event carries the cut value.
  hero->RegenHP(10);
  hero->RegenHP(500);
  EXPECT_EQ(events.log, (std::vector<std::string>{"health 80/100", "health 100/100"}));
}

TEST_F(HeroTest, ABulletHurtsLikeABlow) {
  hero->ApplyEnemyBulletDamage(15, {0, 1, 3}, {0, 0, -1});
  EXPECT_EQ(hero->CurrentHP(), 85);
}

TEST_F(HeroTest, ContinuingFromASaveTeleportsAndTakesTheStoredHealthAsItIs) {
  HeroEvents events(*hero, *world.game);
  // Unlike healing, this does not clamp: 140 stays above the maximum of 100, which is left
  // unchanged.
  hero->SetDataFromSaveData({5, 0, 7}, 140);
  EXPECT_EQ(hero->Position(), (tl::Vec3{5, 0, 7}));
  EXPECT_EQ(events.log, (std::vector<std::string>{"teleport", "health 140/100"}));
}

TEST_F(HeroTest, EnemiesAimAtTheNearestPointOfTheCapsule) {
  tl::Vec3 p = hero->ClosestAttackPoint({5, 1, 0});
  EXPECT_NEAR(p.x, hero->Controller()->Radius(), 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(HeroTest, AddMaxHealthGrowsBothHealthsByAShareOfTheSkinsHealth) {
  hero->ApplyDamage(60);
  HeroEvents events(*hero, *world.game);
  // From 40/100, each call adds 20% of 100 to both values: 60/120, then 80/140. A share of the
  // grown maximum would give 144.
  hero->AddMaxHealth(20);
  hero->AddMaxHealth(20);
  EXPECT_EQ(hero->MaxHP(), 140) << "percent of the skin's 100, not of the grown maximum";
  EXPECT_EQ(hero->CurrentHP(), 80);
  EXPECT_EQ(events.log, (std::vector<std::string>{"health 60/120", "health 80/140"}));
}

}  // namespace
}  // namespace game::test
