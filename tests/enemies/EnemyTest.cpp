#include <gtest/gtest.h>

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyHealthBar.h"
#include "enemies/EnemyManager.h"
#include "enemies/IEnemyTargetable.h"
#include "hero/HeroTestWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/render/gl/MaterialProperties.h"
#include "platform/render/gl/MeshRenderer.h"

namespace game::test {
namespace {

using tl::Vec3;

// A target that stands where its object is and counts the blows it takes.
class StandingTarget : public tl::Behaviour, public IEnemyTargetable {
 public:
  bool Alive() const override { return alive; }
  Vec3 ClosestAttackPoint(Vec3) const override { return Position(); }
  void ApplyDamage(float damage) override { damageTaken += damage; }
  void ApplyVisualHit(Vec3, HeroDamageType) override { ++visualHits; }
  Type TargetableType() const override { return Type::Hero; }
  Vec3 Position() const override { return GetTransform().Position(); }

  // Tests clear this by hand, as taking damage never kills the target.
  bool alive = true;
  float damageTaken = 0;
  int visualHits = 0;
};

class EnemyTest : public ::testing::Test {
 protected:
  EnemyTest() {
    target = tl::SceneObject::Create("Target")->AddComponent<StandingTarget>();
    // One unit from the default spawn point and within the Simple enemy's reach of 1.2, so an
    // enemy spawned there can attack without walking.
    target->GetTransform().SetPosition({1, 0, 0});
  }

  Enemy* Spawn(Vec3 at = {}) {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), at, {});
    Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
    if (enemy) enemy->SetTarget(target);
    return enemy;
  }

  HeroTestWorld world;
  StandingTarget* target = nullptr;
};

TEST_F(EnemyTest, TakesOneAndAHalfTimesTheDamageAndDiesOnlyAtZero) {
  struct Case {
    float damage;
    int hits;
    float healthLeft;
  };
  // With 100 health, six hits of 10 cost 6 * 15 = 90 and leave 10; the seventh brings the sum to
  // 105 and the health stops at 0. A hit of 200 costs 300 and must not leave a negative value
  // either.
  for (Case c : {Case{10, 6, 10}, Case{10, 7, 0}, Case{40, 1, 40}, Case{200, 1, 0}}) {
    Enemy* enemy = Spawn();
    ASSERT_NE(enemy, nullptr);
    for (int i = 0; i < c.hits; ++i) enemy->ApplyHeroMaceDamage(c.damage);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), c.healthLeft) << c.damage << " x " << c.hits;
    EXPECT_EQ(enemy->IsDead(), c.healthLeft == 0) << c.damage << " x " << c.hits;
    // The step carries out the destruction, so the next case starts without this enemy.
    tl::Destroy(&enemy->GetObject());
    world.ctx.Step();
  }
}

TEST_F(EnemyTest, ADeathLeavesTheRegistryAndIsAnnouncedOnce) {
  Enemy* enemy = Spawn();
  Enemy* other = Spawn({5, 0, 5});
  int deaths = 0;
  tl::Connection died = enemy->OnDie.Subscribe([&] { ++deaths; });
  // Each bullet costs 50 * 1.5 = 75, so the second one kills and the other eight hit a body that
  // must not die again.
  for (int i = 0; i < 10; ++i) enemy->ApplyHeroBulletDamage({}, Vec3::Forward(), 50);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::dead);
  EXPECT_EQ(EnemyManager::AliveEnemies(), (std::vector<EnemyBase*>{other}));
  // The reference turns false once the object is gone, where a plain pointer would dangle.
  tl::Ref<Enemy> body = enemy;
  world.ctx.Simulate(1.5f);
  EXPECT_TRUE(body) << "the body lies a moment";
  world.ctx.Simulate(0.2f);
  EXPECT_FALSE(body) << "then it is gone";
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyTest, WaitsForTheLevelInTheMenuAndStartsAtOnceDuringPlay) {
  Enemy* early = Spawn();
  world.ctx.Step(3);
  EXPECT_FALSE(early->IsActive());
  EXPECT_EQ(early->EnemyState(), Enemy::State::idle);
  world.BeginLevel();
  EXPECT_TRUE(early->IsActive());
  // Four units from the target, so it is out of reach and has to walk.
  Enemy* late = Spawn({-3, 0, 0});
  world.ctx.Step(2);
  EXPECT_TRUE(late->IsActive());
  EXPECT_NE(late->EnemyState(), Enemy::State::idle) << "it went for the target";
}

TEST_F(EnemyTest, StartsOneAttackPerSecondBesideItsTarget) {
  world.BeginLevel();
  Enemy* enemy = Spawn();
  int attacks = 0;
  tl::Connection attacked = enemy->OnAttack.Subscribe([&] { ++attacks; });
  world.ctx.Simulate(3.5f);
  EXPECT_EQ(attacks, 4) << "at about 0, 1, 2 and 3 seconds";
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::attack);
}

TEST_F(EnemyTest, TheBlowLandsOnlyWhileTheTargetIsStillInReach) {
  world.BeginLevel();
  Enemy* enemy = Spawn();
  int blows = 0, swings = 0;
  tl::Connection hit = enemy->OnAttackHit.Subscribe([&] { ++blows; });
  tl::Connection swing = enemy->OnAttack.Subscribe([&] { ++swings; });
  // Enough for the swing to begin but too short for its hit moment, so the blows counted below
  // come from the direct calls to AttackTarget.
  world.ctx.Step(3);
  ASSERT_EQ(swings, 1) << "the swing has started";
  enemy->AttackTarget();
  EXPECT_FLOAT_EQ(target->damageTaken, 1);
  EXPECT_EQ(target->visualHits, 1);

  // The gap is now 4 against a reach of 1.2.
  target->GetTransform().SetPosition({4, 0, 0});
  world.ctx.Step();
  enemy->AttackTarget();
  EXPECT_FLOAT_EQ(target->damageTaken, 1) << "stepped out of reach before the hit moment";
  EXPECT_EQ(blows, 2) << "the hit moment is announced either way";
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::attack) << "stands until the cooldown ends";
  world.ctx.Simulate(1.1f);
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::walk);
}

TEST_F(EnemyTest, ADeadTargetSendsTheAttackerIdle) {
  world.BeginLevel();
  Enemy* enemy = Spawn();
  world.ctx.Step(2);
  target->alive = false;
  // Just over the one-second attack cooldown, after which the enemy looks at its target again.
  world.ctx.Simulate(1.1f);
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::idle);
}

TEST_F(EnemyTest, TheHealthBarShowsTheLossThenHidesAfterTheLastHit) {
  Enemy* enemy = Spawn();
  EnemyHealthBar* bar = enemy->GetObject().GetComponentInChildren<EnemyHealthBar>();
  ASSERT_NE(bar, nullptr);
  tl::SceneObject* back = bar->GetObject().FindChild("Back");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(bar->Shown());
  EXPECT_FALSE(back->ActiveSelf());
  // 20 * 1.5 = 30 of 100 health, so the red fill drops to 0.7 at once.
  enemy->ApplyHeroMaceDamage(20);
  EXPECT_TRUE(bar->Shown());
  EXPECT_TRUE(back->ActiveSelf()) << "the frame shows the full width with the fills";
  EXPECT_FLOAT_EQ(bar->RedFill(), 0.7f);
  EXPECT_FLOAT_EQ(bar->WhiteFill(), 1) << "the white fill waits a moment";
  world.ctx.Simulate(0.1f);
  enemy->ApplyHeroMaceDamage(20);
  // Now 0.2 s after the first hit and 0.1 s after the second: a delay of 0.15 s restarted by the
  // second hit would still be holding the white fill at 1.
  world.ctx.Simulate(0.1f);
  EXPECT_LT(bar->WhiteFill(), 1) << "it started 0.15 s after the first hit, not the second";
  world.ctx.Simulate(1.0f);
  EXPECT_FLOAT_EQ(bar->WhiteFill(), bar->RedFill());
  world.ctx.Simulate(1.4f);
  EXPECT_TRUE(bar->Shown()) << "2.7 s after the last hit, not yet";
  world.ctx.Simulate(0.2f);
  EXPECT_FALSE(bar->Shown());
  EXPECT_FALSE(back->ActiveSelf());
}

TEST_F(EnemyTest, TheBodyDissolvesBetweenOneAndOneAndAHalfSecondsAfterDeath) {
  Enemy* enemy = Spawn();
  tl::MeshRenderer* body = nullptr;
  for (tl::MeshRenderer* r : enemy->GetObject().GetComponentsInChildren<tl::MeshRenderer>())
    if (r->IsActiveAndEnabled()) body = r;
  ASSERT_NE(body, nullptr);
  // Kept for comparison by address: the dissolve puts another material on the renderer.
  const tl::Material* own = body->GetMaterial();
  enemy->ApplyHeroMaceDamage(1000);
  world.ctx.Simulate(0.9f);
  EXPECT_EQ(body->GetMaterial(), own) << "lies still first";
  world.ctx.Simulate(0.3f);
  EXPECT_NE(body->GetMaterial(), own);
  EXPECT_EQ(body->GetObject().Layer(), 1);
  tl::MaterialProperties block;
  ASSERT_TRUE(body->GetPropertyOverrides(block));
}

TEST_F(EnemyTest, TheEndOfTheLevelStopsEveryEnemyWithOneIdle) {
  world.BeginLevel();
  Enemy* near = Spawn();
  // The far enemy is still walking when the level ends while the near one is attacking, so the
  // stop is tested from both states.
  Enemy* far = Spawn({-8, 0, 0});
  int idles = 0;
  tl::Connection a = near->OnIdle.Subscribe([&] { ++idles; });
  tl::Connection b = far->OnIdle.Subscribe([&] { ++idles; });
  world.ctx.Step(3);
  world.game->CompleteLevel();
  // Longer than an attack's one-second cooldown, so the near enemy has had time to finish its
  // swing and go idle.
  world.ctx.Simulate(1.2f);
  EXPECT_EQ(idles, 2);
  EXPECT_FALSE(near->IsActive());
  EXPECT_EQ(far->EnemyState(), Enemy::State::idle);
  world.ctx.Simulate(1.0f);
  EXPECT_EQ(idles, 2) << "and they stay put";
}

TEST_F(EnemyTest, BulletsStaggerAboutFourInTenHitsAndMacesNever) {
  struct Case {
    bool bullets;
    int minReactions, maxReactions;
  };
  // The choice is random, so the bounds are wide: 100 hits at four in ten give about 40 reactions
  // with a standard deviation near 5, and 25 to 55 lies three deviations to each side. Maces must
  // give exactly none.
  for (Case c : {Case{true, 25, 55}, Case{false, 0, 0}}) {
    Enemy* enemy = Spawn();
    int reactions = 0;
    tl::Connection r = enemy->OnHitReaction.Subscribe([&](int id) {
      EXPECT_TRUE(id == 0 || id == 1);
      ++reactions;
    });
    // No damage, so the enemy survives all 100 hits, and no step between them, so the last
    // reaction has not worn off when IsDeafen is checked.
    for (int i = 0; i < 100; ++i) {
      if (c.bullets)
        enemy->ApplyHeroBulletDamage({}, Vec3::Forward(), 0);
      else
        enemy->ApplyHeroMaceDamage(0);
    }
    EXPECT_GE(reactions, c.minReactions);
    EXPECT_LE(reactions, c.maxReactions);
    EXPECT_EQ(enemy->IsDeafen(), reactions > 0);
    world.ctx.Simulate(1.1f);
    EXPECT_FALSE(enemy->IsDeafen()) << "a reaction lasts a second";
    tl::Destroy(&enemy->GetObject());
    world.ctx.Step();
  }
}

}  // namespace
}  // namespace game::test
