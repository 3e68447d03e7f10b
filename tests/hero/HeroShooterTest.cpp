/*
 * Tests the hero's gun from the request to fire to the damage an enemy takes. Shooter tests call
 * HeroShooter::Shoot, which obeys the cooldown and shapes the shot; weapon tests call
 * HeroWeapon::Shoot directly with an aim point, bullet count, angle and damage. ArmedHero prepares
 * a spawned hero with both and records what OnShot reports. Target plays the enemy, registers
 * itself and keeps the damage it takes, while Bullets finds those in flight, so a fan can be
 * measured before time runs on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "enemies/IHeroBulletDamageable.h"
#include "game/KeySave.h"
#include "hero/HeroBullet.h"
#include "hero/HeroShooter.h"
#include "hero/HeroSkin.h"
#include "hero/HeroTestWorld.h"
#include "hero/HeroWeapon.h"
#include "perks/PerkTestSupport.h"
#include "perks/SplashBullets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {
namespace {

using tl::Vec3;

// A registered enemy with a box body that records the bullet damage it takes.
class Target : public EnemyBase, public IHeroBulletDamageable {
 public:
  // Joins the manager's list for as long as it exists; left there after its destruction, it would
  // be a dangling pointer.
  void OnCreate() override { EnemyManager::AddEnemy(this); }
  void WhenDestroyed() override { EnemyManager::RemoveEnemy(this); }
  bool IsDead() const override { return false; }
  Vec3 CenterPosition() const override { return GetTransform().Position() + Vec3{0, center, 0}; }
  void ApplyHeroBulletDamage(Vec3, Vec3, float damage) override { hits.push_back(damage); }
  bool IsEnemy() const override { return true; }

  static Target* Spawn(Vec3 at, bool trigger = false, float center = 1) {
    tl::SceneObject* o = tl::SceneObject::Create("Target");
    o->GetTransform().SetPosition(at);
    auto* box = o->AddComponent<tl::BoxCollider>();
    box->SetSize({3, 2, 1});  // wide: the gun sits right of the hero and aims in at the centre
    box->SetCenter({0, 1, 0});
    box->SetTrigger(trigger);
    Target* t = o->AddComponent<Target>();
    t->center = center;
    return t;
  }

  std::vector<float> hits;
  // Height of the aim point above the feet; the default 1 is the middle of the 2 high box.
  float center = 1;
};

std::vector<HeroBullet*> Bullets() { return tl::Engine::Current().FindObjectsOfType<HeroBullet>(); }

struct ArmedHero {
  ArmedHero() {
    hero = world.SpawnHero();
    // Not on the hero template yet: the controller tests put their own shooter there.
    shooter = hero->GetObject().GetComponent<HeroShooter>();
    if (!shooter) shooter = hero->GetObject().AddComponent<HeroShooter>();
    HeroSkin* skin = hero->GetObject().GetComponentInChildren<HeroSkin>();
    weapon = skin->Weapon()->GetComponent<HeroWeapon>();
    shots = shooter->OnShot.Subscribe([this](int bullets) { fired.push_back(bullets); });
    world.ctx.Step();  // the skin takes its pose, and the muzzle its place, in the first frame
  }
  Vec3 Muzzle() const { return weapon->GetObject().GetTransform().Find("Muzzle")->Position(); }

  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroShooter* shooter = nullptr;
  HeroWeapon* weapon = nullptr;
  std::vector<int> fired;
  tl::Connection shots;
};

TEST(HeroShooterTest, CooldownDropsRequestsUntilItRunsOut) {
  ArmedHero armed;
  Target* target = Target::Spawn({0, 0, 30});
  armed.shooter->Shoot(*target);
  armed.shooter->Shoot(*target);
  ASSERT_EQ(armed.fired, std::vector<int>{1});
  float cooldown = armed.shooter->Cooldown();
  EXPECT_TRUE(cooldown == 0.25f || cooldown == 1.0f) << cooldown;

  armed.world.ctx.Simulate(cooldown * 0.5f);
  armed.shooter->Shoot(*target);
  EXPECT_EQ(armed.fired.size(), 1u);
  // The two halves make up the full cooldown, and 0.05 s more covers rounding to whole frames.
  armed.world.ctx.Simulate(cooldown * 0.5f + 0.05f);
  armed.shooter->Shoot(*target);
  EXPECT_EQ(armed.fired.size(), 2u);
}

TEST(HeroShooterTest, MostCooldownsAreAQuarterOfTheBaseTime) {
  ArmedHero armed;
  Target* target = Target::Spawn({0, 0, 30});
  // A fixed seed makes the run repeatable. The share of short cooldowns must lie within 0.89 to
  // 0.97.
  tl::Random::Seed(7);
  int quarters = 0;
  constexpr int kShots = 400;
  for (int i = 0; i < kShots; ++i) {
    armed.shooter->Shoot(*target);
    float cooldown = armed.shooter->Cooldown();
    ASSERT_TRUE(cooldown == 0.25f || cooldown == 1.0f) << cooldown;
    quarters += cooldown == 0.25f;
    // Longer than the longest cooldown of 1 s, so the next request is not dropped.
    armed.world.ctx.Simulate(1.05f);
  }
  EXPECT_NEAR(quarters / float(kShots), 0.93f, 0.04f);
}

TEST(HeroShooterTest, BulletHitsTheTargetForAQuarterOfTheDamageAndIsGone) {
  ArmedHero armed;
  Target* target = Target::Spawn({0, 0, 6});
  armed.shooter->Shoot(*target);
  ASSERT_EQ(Bullets().size(), 1u);
  armed.world.ctx.Simulate(1);
  EXPECT_EQ(target->hits, std::vector<float>{12.5f});
  EXPECT_TRUE(Bullets().empty());
}

TEST(HeroShooterTest, TriggerIsDamagedAndLetsTheBulletThroughToTheWall) {
  ArmedHero armed;
  Target* gate = Target::Spawn({0, 0, 4}, true);
  Target* wall = Target::Spawn({0, 0, 8});
  armed.shooter->Shoot(*gate);
  armed.world.ctx.Simulate(1);
  EXPECT_EQ(gate->hits.size(), 1u) << "overlapping sweeps damage a trigger once";
  EXPECT_EQ(wall->hits.size(), 1u);
  EXPECT_TRUE(Bullets().empty());
}

TEST(HeroShooterTest, EnemyInTheMuzzleIsHitAtOnce) {
  ArmedHero armed;
  // The box is 1 deep, so it reaches from 0.1 to 1.1 in front of the hero. No time is simulated
  // afterwards: the hit has to land during Shoot itself.
  Target* target = Target::Spawn({0, 0, 0.6f});
  armed.shooter->Shoot(*target);
  EXPECT_EQ(target->hits.size(), 1u);
}

TEST(HeroShooterTest, BulletThatHitsNothingLeavesAfterItsLifetime) {
  ArmedHero armed;
  armed.weapon->Shoot(armed.Muzzle() + Vec3{0, 0, 10}, 1, 10, 5);
  // The two spans end 0.1 s before and 0.1 s after the lifetime, so the bullet must vanish between
  // them.
  armed.world.ctx.Simulate(HeroBullet::kLifetime - 0.1f);
  EXPECT_EQ(Bullets().size(), 1u);
  armed.world.ctx.Simulate(0.2f);
  EXPECT_TRUE(Bullets().empty());
}

struct FanCase {
  int bullets;
  float angle;
  // Listed from lowest to highest, since the test sorts what it measures. Neighbours lie one angle
  // apart: 4 bullets at 6 degrees run from -(4 - 1) / 2 * 6 = -9 to 9.
  std::vector<float> yaws;
};

class HeroWeaponFanTest : public testing::TestWithParam<FanCase> {};

// Near by, where the fan is as designed.
TEST_P(HeroWeaponFanTest, BulletsSpreadSymmetricallyAboutTheAim) {
  const FanCase& c = GetParam();
  ArmedHero armed;
  // At 2.5 m two bullets 10 degrees apart are about 0.44 m from each other, too close for the fan
  // to narrow.
  armed.weapon->Shoot(armed.Muzzle() + Vec3{0, 0, 2.5f}, c.bullets, c.angle, 7);
  std::vector<float> yaws;
  for (HeroBullet* b : Bullets()) {
    EXPECT_EQ(b->Damage(), 7);
    Vec3 f = b->GetTransform().Forward();
    yaws.push_back(Vec3::SignedAngle(Vec3::Forward(), f, Vec3::Up()));
  }
  std::sort(yaws.begin(), yaws.end());
  ASSERT_EQ(yaws.size(), c.yaws.size());
  for (size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Fans, HeroWeaponFanTest,
                         testing::Values(FanCase{0, 10, {}}, FanCase{1, 10, {0}},
                                         FanCase{2, 10, {-5, 5}}, FanCase{3, 10, {-10, 0, 10}},
                                         FanCase{4, 6, {-9, -3, 3, 9}}));

// Far off, a fixed angle would open the fan wider than a slim enemy: with two bullets neither
// would hit (the stalemate of a Gunner holding at range). The fan narrows to close on it.
TEST(HeroWeaponTest, AFanClosesOnASlimEnemyFarOff) {
  // Without narrowing, two bullets 10 degrees apart would be about 1.9 m from each other at 11 m,
  // passing either side of a box 0.8 wide.
  struct Case {
    float distance;
    int bullets;
  } cases[] = {{4, 2}, {8, 2}, {11, 2}, {11, 3}, {10, 4}};
  for (const Case& c : cases) {
    ArmedHero armed;
    Target* slim = Target::Spawn({0, 0, c.distance});
    slim->GetObject().GetComponent<tl::BoxCollider>()->SetSize({0.8f, 2, 0.8f});
    armed.world.ctx.Step();
    Vec3 aim = slim->CenterPosition();
    armed.weapon->Shoot(aim, c.bullets, 10, 1);
    // Height is dropped, because bullets may also rise and that would widen the measured angle.
    auto flat = [](Vec3 v) { return Vec3{v.x, 0, v.z}; };
    float widest = 0;
    for (HeroBullet* b : Bullets())
      widest = std::max(widest, std::abs(Vec3::SignedAngle(flat(aim - armed.Muzzle()),
                                                           flat(b->GetTransform().Forward()),
                                                           Vec3::Up())));
    float range = flat(aim - armed.Muzzle()).Length();
    // The outermost bullets lie 2 * range * tan(widest) apart, with bullets - 1 gaps between them.
    // With gaps smaller than the 0.8 m width of the box, a fan centred on it cannot pass it by.
    float gap = 2 * range * std::tan(widest * tl::kDeg2Rad) / static_cast<float>(c.bullets - 1);
    EXPECT_LE(gap, 0.61f) << c.distance << " m, " << c.bullets << " bullets";
    armed.world.ctx.Simulate(1);
    EXPECT_GE(slim->hits.size(), 1u) << c.distance << " m, " << c.bullets << " bullets";
  }
}

TEST(HeroWeaponTest, BulletsRiseToHighTargetsButNeverAimDown) {
  ArmedHero armed;
  Vec3 muzzle = armed.Muzzle();
  armed.weapon->Shoot(muzzle + Vec3{0, 5, 5}, 1, 10, 1);
  armed.weapon->Shoot(muzzle + Vec3{0, -5, 5}, 1, 10, 1);
  std::vector<float> rises;
  for (HeroBullet* b : Bullets()) rises.push_back(b->GetTransform().Forward().y);
  std::sort(rises.begin(), rises.end());
  ASSERT_EQ(rises.size(), 2u);
  // After sorting, the first is the shot at the low point, levelled out; the second was aimed 45
  // degrees up, where a full rise would be about 0.71.
  EXPECT_NEAR(rises[0], 0, 1e-4f);
  EXPECT_GT(rises[1], 0.5f);
}

struct SplitCase {
  const char* name;
  bool active;
  // Bullets added per level of the bullet parameter; a fraction is rounded down, so 0.5 at one
  // level adds none.
  float addBulletValue;
  int addBulletLevels;
  int globalLevel;  // bought: 1 damage level per odd level, 1 cooldown level per even one
  float multiplier;
  int bullets;
  float damage;
  float baseCooldown;
  std::vector<float> yaws;  // about the middle of the fan
};

class HeroShooterSplitTest : public testing::TestWithParam<SplitCase> {};

// The split-bullets perk of the skin, set up before it starts: +5 damage and -0.1 s per level.
TEST_P(HeroShooterSplitTest, ThePerkShapesEveryShot) {
  const SplitCase& c = GetParam();
  HeroTestWorld world;
  // Stored before the hero spawns, so the bought levels are there when his perk starts.
  KeySave::SetInt("SplashBulletsUpgradeLevel", c.globalLevel);
  Hero* hero = world.SpawnHero();
  auto* skins = hero->GetObject().GetComponent<HeroSkinManager>();
  HeroSkin* skin = skins->ActiveSkin();
  SplashBullets* perk = skin->GetObject().GetComponentInChildren<SplashBullets>(true);
  ASSERT_NE(perk, nullptr) << "every skin carries the split bullets";
  SetField(*perk, "_angle", 10.0f);
  SetField(*perk, "_addBullets", 1);
  SetField(*perk, "_damageMultiplier", c.multiplier);
  SetField(*perk, "_addDamage", MakeParam(R"({"_value": 5})"));
  SetField(*perk, "_substractCooldown", MakeParam(R"({"_value": 0.1})"));
  SetField(*perk, "_addBullet",
           MakeParam(R"({"_value": )" + std::to_string(c.addBulletValue) + "}"));
  world.ctx.Step();
  if (c.active) perk->Activate();
  // Index 2 has to be the added-bullets parameter, as the cases that raise it expect the count to
  // follow addBulletValue.
  for (int i = 0; i < c.addBulletLevels; ++i) perk->GetParams()[2]->AddLevel();

  auto* shooter = hero->GetObject().GetComponent<HeroShooter>();
  Target* target = Target::Spawn({0, 0, 3});
  shooter->Shoot(*target);
  std::vector<float> yaws;
  for (HeroBullet* b : Bullets()) {
    EXPECT_FLOAT_EQ(b->Damage(), c.damage);
    yaws.push_back(Vec3::SignedAngle(Vec3::Forward(), b->GetTransform().Forward(), Vec3::Up()));
  }
  std::sort(yaws.begin(), yaws.end());
  ASSERT_EQ(yaws.size(), static_cast<size_t>(c.bullets));
  // The gun sits beside the hero and aims inwards, so the whole fan is turned; measuring from its
  // middle takes that out.
  float middle = (yaws.front() + yaws.back()) / 2;
  for (size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i] - middle, c.yaws[i], 0.01f) << i;
  float cooldown = shooter->Cooldown();
  // The short cooldown is drawn by chance, so both the full and the quarter time are right.
  EXPECT_TRUE(std::abs(cooldown - c.baseCooldown * 0.25f) < 1e-5f ||
              std::abs(cooldown - c.baseCooldown) < 1e-5f)
      << cooldown;
}

// Damage per bullet is (50 + bonus) * multiplier / 4. Level 3 buys damage at 1 and 3 and cooldown
// at 2: (50 + 10) / 4 = 15, and 1 - 0.1 = 0.9. Level 1 with multiplier 2 gives (50 + 5) * 2 / 4 =
// 27.5. The bullet count is 1, plus 1 once picked, plus the whole bullets from added levels.
INSTANTIATE_TEST_SUITE_P(
    Perk, HeroShooterSplitTest,
    testing::Values(
        SplitCase{"NotPickedOneBullet", false, 1, 0, 0, 1, 1, 12.5f, 1, {0}},
        SplitCase{"PickedTwoAtFiveDegreesEitherSide", true, 1, 0, 0, 1, 2, 12.5f, 1, {-5, 5}},
        SplitCase{"HalfABulletLevelAddsNone", true, 0.5f, 1, 0, 1, 2, 12.5f, 1, {-5, 5}},
        SplitCase{"ABulletLevelAddsOne", true, 1, 1, 0, 1, 3, 12.5f, 1, {-10, 0, 10}},
        SplitCase{"BoughtLevelsHelpTheGunBeforeThePick", false, 1, 0, 3, 1, 1, 15, 0.9f, {0}},
        SplitCase{"TheMultiplierScalesBaseAndBonus", true, 1, 0, 1, 2, 2, 27.5f, 1, {-5, 5}}),
    [](const auto& info) { return info.param.name; });

TEST(HeroShooterTest, AThrowHoldsTheCountdownAndItsEndAllowsTheNextShotSoon) {
  ArmedHero armed;
  Target* target = Target::Spawn({0, 0, 30});
  tl::Random::Seed(2);
  armed.shooter->Shoot(*target);
  float cooldown = armed.shooter->Cooldown();
  armed.shooter->ThrowGrenade();
  // Longer than either cooldown, so a countdown that was not held would have run out; the value
  // must not have moved.
  armed.world.ctx.Simulate(1.5f);
  EXPECT_EQ(armed.shooter->Cooldown(), cooldown);
  armed.shooter->OnGrenadeThrowEndAnim();
  EXPECT_EQ(armed.shooter->CurrentState(), HeroShooter::State::shoot);
  EXPECT_FLOAT_EQ(armed.shooter->Cooldown(), HeroShooter::kAfterThrowCooldown);
}

}  // namespace
}  // namespace game::test
