/*
 * Tests the grenade perk from aiming to blast, each case in a WeaponPerkWorld of its own.
 * DefaultGrenades writes the perk's fields before Start runs it, so the expected numbers follow
 * from those values plus the levels a test adds. The aiming cases ask for the target point without
 * running a frame, the cycle cases step simulated time across the 2 s cooldown, and the last ones
 * launch a grenade directly or only compute its shake strength. In the tests GetParams()[0] is the
 * damage parameter and GetParams()[2] the range one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "hero/HeroSounds.h"
#include "hero/ShakeCam.h"
#include "perks/GrenadeThrow.h"
#include "perks/HeroGrenade.h"
#include "perks/PerkParamDouble.h"
#include "perks/WeaponPerkWorld.h"

namespace game::test {
namespace {

using tl::Vec3;

// Throws every 2 s, 20 damage in 2 m, up to 10 m; the range parameter adds 2 m of reach
// towards an enemy and 0.5 m of blast per pick.
GrenadeThrow* DefaultGrenades(WeaponPerkWorld& w) {
  GrenadeThrow* perk = w.MakePerk<GrenadeThrow>("GrenadeThrow");
  SetField(*perk, "_cooldownTime", 2.0f);
  SetField(*perk, "_damage", 20.0f);
  SetField(*perk, "_explodingRadius", 2.0f);
  SetField(*perk, "_maxThrowRadius", 10.0f);
  // Each level adds 10, so one pick takes the 20 damage to 30.
  SetField(*perk, "_addDamage", MakeParam(R"({"_value": 10})"));
  SetField(*perk, "_radius", MakeParam<PerkParamDouble>(R"({"_value": 2, "_value2": 0.5})"));
  return perk;
}

// One aiming situation: rangeLevels is how often the range parameter is raised before aiming, and
// lands is the expected target point. The hero stands at the origin facing +z, so distances can be
// read straight off the coordinates.
struct AimCase {
  const char* name;
  std::vector<Vec3> enemies;
  int rangeLevels;
  Vec3 lands;
};

class GrenadeAimTest : public testing::TestWithParam<AimCase> {};

TEST_P(GrenadeAimTest, LandsOnTheNearestEnemyWithinReachElseAsFarTowardsIt) {
  const AimCase& c = GetParam();
  WeaponPerkWorld w;
  GrenadeThrow* perk = w.Start(DefaultGrenades(w));
  for (int i = 0; i < c.rangeLevels; ++i) perk->GetParams()[2]->AddLevel();
  for (Vec3 at : c.enemies) FakeEnemy::Spawn(at);
  Vec3 lands = perk->TargetPoint();
  EXPECT_NEAR(Vec3::Distance(lands, c.lands), 0, 1e-3f) << lands.x << " " << lands.z;
}

// The reach is 10 plus 2 per range level. An enemy 11 m away is hit with one level (12) and missed
// by a metre without it; one 30 m behind gives a point 12 m out in its direction. Of two enemies
// at 8 and 5 m the one at 5 is chosen. Without an enemy the throw stays at 10 m even with the
// level.
INSTANTIATE_TEST_SUITE_P(
    Throws, GrenadeAimTest,
    testing::Values(AimCase{"NoEnemyFullRangeAhead", {}, 0, {0, 0, 10}},
                    AimCase{"NoEnemyTheRangePickDoesNotLengthenIt", {}, 1, {0, 0, 10}},
                    AimCase{"NearestOfTwoHitDirectly", {{0, 0, -8}, {5, 0, 0}}, 0, {5, 0, 0}},
                    AimCase{"ElevenAwayWithTheRangePickHitDirectly", {{11, 0, 0}}, 1, {11, 0, 0}},
                    AimCase{"ElevenAwayFallsShortWithoutIt", {{11, 0, 0}}, 0, {10, 0, 0}},
                    AimCase{"FarEnemyAsFarAsTheReach", {{0, 0, -30}}, 1, {0, 0, -12}}),
    [](const auto& info) { return info.param.name; });

TEST(GrenadeThrowTest, AGrenadeRingsRisesOverTheHeroAndFliesOffEveryCooldown) {
  WeaponPerkWorld w;
  GrenadeThrow* perk = w.Start(DefaultGrenades(w));
  perk->GetParams()[0]->AddLevel();  // +10 damage
  perk->GetParams()[2]->AddLevel();  // +0.5 m blast
  std::vector<std::string> heard;
  tl::Connection ear =
      HeroSounds::Instance->OnPlay.Subscribe([&](const HeroSounds::Clip& clip, float volume) {
        // Only clips played at full volume are collected, so a sound at another volume cannot
        // upset the count of rings.
        if (volume == 1) heard.push_back(clip.Path());
      });
  // Stops just short of the 2 s cooldown; the next 0.1 s carries the time to 2.05 s, past the
  // throw.
  w.world.ctx.Simulate(1.95f);
  EXPECT_TRUE(All<HeroGrenade>().empty());
  w.world.ctx.Simulate(0.1f);
  std::vector<HeroGrenade*> grenades = All<HeroGrenade>();
  ASSERT_EQ(grenades.size(), 1u);
  EXPECT_EQ(heard, std::vector<std::string>{"Audio/Hero/Grenade Ring"});
  HeroGrenade* grenade = grenades[0];
  EXPECT_EQ(grenade->GetObject().Parent(), nullptr) << "it leaves the hand when thrown";
  EXPECT_FLOAT_EQ(grenade->Damage(), 30);
  EXPECT_FLOAT_EQ(grenade->ExplosionRadius(), 2.5f);
  // The cooldown restarted with the throw, so no more than the 0.05 s beyond it may be gone.
  EXPECT_NEAR(perk->Cooldown(), 2, 0.05f);
  w.world.ctx.Simulate(2.1f);
  EXPECT_EQ(heard.size(), 2u) << "the next one two seconds later";
}

TEST(GrenadeThrowTest, ThrowsOnlyWhileActiveInARunningLevel) {
  struct Case {
    bool active, begun, throws;
  };
  // A fresh world for each combination, run for 2.1 s so that the cooldown would have run out.
  // Both conditions are needed: dropping either one leaves no grenade.
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    WeaponPerkWorld w;
    w.Start(DefaultGrenades(w), c.active, c.begun);
    w.world.ctx.Simulate(2.1f);
    EXPECT_EQ(!All<HeroGrenade>().empty(), c.throws) << c.active << c.begun;
  }
}

TEST(GrenadeThrowTest, ThrowWithoutAHeldGrenadeOnlyRestartsTheCooldown) {
  WeaponPerkWorld w;
  // The level has not begun, so the perk's own cycle has put no grenade in the hand when Throw is
  // called directly.
  GrenadeThrow* perk = w.Start(DefaultGrenades(w), true, false);
  w.world.ctx.Simulate(0.5f);
  perk->Throw();
  EXPECT_FLOAT_EQ(perk->Cooldown(), 2);
  EXPECT_TRUE(All<HeroGrenade>().empty());
}

// Through the perk's own cycle, as in play: a camera rig as in the game scene watches.
TEST(GrenadeThrowTest, TheThrownGrenadeLandsOnItsTargetAndItsBlastShakesTheCamera) {
  WeaponPerkWorld w;
  tl::SceneObject* rig = tl::SceneObject::Create("Camera Rig");
  // The shake component sits on the rig, while the tilt is read from the local rotation of the
  // camera below it.
  tl::SceneObject* camera = tl::SceneObject::Create("Main Camera", rig);
  ShakeCam* shake = rig->AddComponent<ShakeCam>();
  SetField(*shake, "_shakeCurve", tl::AnimationCurve::Constant(1.5f));
  w.Start(DefaultGrenades(w));
  const Vec3 target{5, 0, 0};  // off the hero's forward, where a blind throw would go
  FakeEnemy::Spawn(target);
  // The reference turns empty once the grenade is destroyed, so last keeps the position of its
  // final frame in the air.
  tl::Ref<HeroGrenade> grenade;
  Vec3 last;
  float largestTilt = 0;
  // Four seconds at 60 frames a second: two for the cooldown, the rest for the flight and the
  // shake.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    w.world.ctx.Step();
    if (!grenade && !All<HeroGrenade>().empty()) grenade = All<HeroGrenade>()[0];
    if (grenade) last = grenade->GetTransform().Position();
    largestTilt = std::max(
        largestTilt, tl::Quat::Angle(tl::Quat::Identity(), camera->GetTransform().LocalRotation()));
  }
  // The height is dropped, because the last position seen may still be slightly above the ground.
  EXPECT_NEAR(Vec3::Distance({last.x, 0, last.z}, target), 0, 0.25f) << last.x << " " << last.z;
  // Full tilt on the constant curve: 5 degrees per unit of strength.
  EXPECT_NEAR(largestTilt, 5 * HeroGrenade::ShakeStrength(5), 0.01f);
}

// Enemies from the real template, standing idle (the level has not begun).
Enemy* SpawnEnemy(Vec3 at) {
  tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), at, {});
  return o ? o->GetComponent<Enemy>() : nullptr;
}

TEST(HeroGrenadeTest, ExplodesOnLandingAndHurtsTheEnemiesInItsRadiusOnly) {
  WeaponPerkWorld w;
  // The enemies stand 0, 1.5 and 3.5 m from the landing point, so a radius of 2 takes in the first
  // two and leaves out the third.
  Enemy* struck = SpawnEnemy({6, 0, 0});
  Enemy* near = SpawnEnemy({6, 0, 1.5f});
  Enemy* far = SpawnEnemy({6, 0, 3.5f});
  ASSERT_NE(struck, nullptr);
  float full = struck->CurrentHealth();
  auto* grenade = tl::Instantiate(tl::TemplateOf<HeroGrenade>("Prefabs/Hero/Grenade"),
                                  Vec3{0, 1.5f, 0}, tl::Quat::Identity());
  // The speed is not in metres per second: at 2 the 6 m flight takes half a second, not three. The
  // two checks at 0.45 and 0.55 s bracket the landing.
  SetField(*grenade, "_speed", 2.0f);
  grenade->Initialize({6, 0, 0}, 20, 2);
  tl::Ref<HeroGrenade> flying = grenade;
  w.world.ctx.Simulate(0.45f);
  EXPECT_TRUE(flying) << "half a second in the air";
  EXPECT_EQ(struck->CurrentHealth(), full);
  w.world.ctx.Simulate(0.1f);
  EXPECT_FALSE(flying);
  EXPECT_LT(struck->CurrentHealth(), full);
  // The damage does not fall off inside the radius: 1.5 m from the centre costs as much as a
  // direct hit.
  EXPECT_EQ(near->CurrentHealth(), struck->CurrentHealth());
  EXPECT_EQ(far->CurrentHealth(), full);
}

TEST(HeroGrenadeTest, TheShakeFadesWithDistanceFromTheHeroAndStopsAtTwenty) {
  struct Case {
    float distance, strength;
  };
  // The strength halves from 0.3 to 0.15 at 10 m and reaches zero at 20. The case at 35 guards the
  // clamp, since the same straight line continued would go negative there.
  for (Case c : {Case{0, 0.3f}, Case{10, 0.15f}, Case{20, 0}, Case{35, 0}})
    EXPECT_FLOAT_EQ(HeroGrenade::ShakeStrength(c.distance), c.strength) << c.distance;
}

}  // namespace
}  // namespace game::test
