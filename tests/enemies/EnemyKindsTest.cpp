/*
 * Holds each enemy template listed in kKinds to its expected values and parts, then plays its
 * attacks to see which of them strike. One parameterized fixture instantiates the template of the
 * current row, and its tests read private designer fields through FieldOf. Two further groups
 * build worlds of their own: one measures how far a walking enemy's steps tilt the camera at
 * several distances, the other lets the ranged kinds walk up to a hero who does not shoot back and
 * checks where they fire from and what their shots cost him.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "enemies/Discoloration.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimator.h"
#include "enemies/EnemyAttackTrail.h"
#include "enemies/EnemyFireballWeapon.h"
#include "enemies/EnemyHealthBar.h"
#include "enemies/EnemyMeshBlinking.h"
#include "enemies/EnemySounds.h"
#include "enemies/EnemyWeapon.h"
#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "hero/HeroTestWorld.h"
#include "hero/ShakeCam.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/TrailRenderer.h"

namespace game::test {
namespace {

using tl::Vec3;

// A designer value of a component, read the way the template loader wrote it.
template <class V, class T>
V& FieldOf(T& component, const char* name) {
  // The field is looked up by name and the cast is unchecked, so the name must exist in T and V
  // must be the field's exact type. The result refers to the live component: tests below also
  // assign through it to change a setting.
  const tl::TypeInfo* type = tl::Types::Of<T>();
  return *static_cast<V*>(type->FindField(name)->In(type->fromComponent(&component)));
}

enum class Weapon { Fists, Gun, Fireballs };

// The expected values of one template. The name is the last part of the template's path, so it
// must match it to the letter, spaces included.
struct Kind {
  const char* name;
  float health;
  int damage;
  // Compared with the enemy's _attackDistance; the ranged kinds stand out with 10 and 13.
  float reach;
  bool staggers;
  // Decides which weapon component must be present, which sounds must be filled and whether attack
  // animations may strike.
  Weapon weapon;
  const char* crystal;
  int crystals;
  bool stepShake;
};

// Health and damage rise from the small fry to the boss.
const Kind kKinds[] = {
    {"Simple", 100, 1, 1.2f, true, Weapon::Fists, "Prefabs/Pickups/Crystal", 1, false},
    {"Simple Runner", 60, 1, 1.2f, true, Weapon::Fists, "Prefabs/Pickups/Crystal", 1, false},
    {"Bruiser", 400, 3, 1.9f, true, Weapon::Fists, "Prefabs/Pickups/Crystal", 3, false},
    {"Gunner", 250, 2, 10, true, Weapon::Gun, "Prefabs/Pickups/Crystal", 3, false},
    {"Fireball Thrower", 1200, 6, 13, false, Weapon::Fireballs, "Prefabs/Pickups/Big Crystal", 2,
     false},
    {"Boss", 5000, 12, 3.2f, false, Weapon::Fists, "Prefabs/Pickups/Big Crystal", 5, true},
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in messages
// instead of the bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// GoogleTest does not accept spaces in a test name, so they are taken out: "Simple Runner" becomes
// "SimpleRunner". std::remove only moves the kept characters forward; erase then cuts off the
// leftover tail.
std::string KindName(const testing::TestParamInfo<Kind>& info) {
  std::string name = info.param.name;
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

class EnemyKindTest : public testing::TestWithParam<Kind> {
 protected:
  EnemyKindTest() {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef(Path()), {}, tl::Quat::Euler(0, 180, 0));
    enemy = o ? o->GetComponent<Enemy>() : nullptr;
  }
  std::string Path() const { return std::string("Prefabs/Enemies/") + GetParam().name; }
  template <class T>
  std::vector<T*> Parts() const {
    // Needs a live enemy, so the tests assert that it is not null before they ask for parts.
    return enemy->GetObject().GetComponentsInChildren<T>();
  }

  HeroTestWorld world;
  Enemy* enemy = nullptr;
};

TEST_P(EnemyKindTest, CarriesTheValuesOfItsKind) {
  const Kind& kind = GetParam();
  ASSERT_NE(enemy, nullptr) << Path();
  EXPECT_EQ(enemy->MaxHealth(), kind.health);
  EXPECT_EQ(enemy->CurrentHealth(), kind.health);
  EXPECT_EQ(enemy->AttackDamage(), kind.damage);
  EXPECT_FLOAT_EQ(FieldOf<float>(*enemy, "_attackDistance"), kind.reach);
  EXPECT_EQ(FieldOf<bool>(*enemy, "_useHitReaction"), kind.staggers);
  EXPECT_EQ(FieldOf<tl::TemplateRef>(*enemy, "_moneyPrefab").Path(), "Prefabs/Pickups/Dollar");
  EXPECT_EQ(FieldOf<tl::TemplateRef>(*enemy, "_crystalPrefab").Path(), kind.crystal);
  EXPECT_EQ(FieldOf<int>(*enemy, "_crystalCount"), kind.crystals);
}

TEST_P(EnemyKindTest, HasEveryPartOfAnEnemy) {
  const Kind& kind = GetParam();
  ASSERT_NE(enemy, nullptr) << Path();
  tl::SceneObject& root = enemy->GetObject();
  EXPECT_NE(root.GetComponent<tl::NavAgent>(), nullptr);
  EXPECT_NE(root.GetComponent<Discoloration>(), nullptr);
  auto* capsule = root.GetComponent<tl::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);

  tl::Transform* bar = enemy->GetTransform().Find("HP_enemy");
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->GetObject().GetComponent<EnemyHealthBar>(), nullptr);
  EXPECT_GT(bar->LocalPosition().y, capsule->Height()) << "the bar floats over the head";

  ASSERT_EQ(Parts<EnemyAnimator>().size(), 1u);
  EnemyAnimator& animator = *Parts<EnemyAnimator>()[0];
  auto* rig = animator.GetObject().GetComponent<tl::Animator>();
  ASSERT_NE(rig, nullptr);
  EXPECT_NE(rig->Controller(), nullptr);
  EXPECT_EQ(FieldOf<bool>(animator, "_useStepEffect"), kind.stepShake);

  ASSERT_EQ(Parts<EnemySounds>().size(), 1u);
  EnemySounds& sounds = *Parts<EnemySounds>()[0];
  using Clips = std::vector<EnemySounds::Clip>;
  EXPECT_FALSE(FieldOf<Clips>(sounds, "_swing").empty()) << "every attack plays a swing";
  if (kind.weapon == Weapon::Fists) {
    EXPECT_FALSE(FieldOf<Clips>(sounds, "_punch").empty());
    EXPECT_FALSE(FieldOf<Clips>(sounds, "_metalHit").empty());
  }
  if (kind.stepShake) {
    EXPECT_FALSE(FieldOf<Clips>(sounds, "_steps").empty());
  }

  EXPECT_FALSE(Parts<EnemyMeshBlinking>().empty());
  std::vector<EnemyAttackTrail*> trails = Parts<EnemyAttackTrail>();
  ASSERT_FALSE(trails.empty());
  for (EnemyAttackTrail* trail : trails)
    EXPECT_NE(trail->GetObject().GetComponent<tl::TrailRenderer>(), nullptr);

  // Kinds that fight with their fists must carry neither weapon component, and the two ranged
  // kinds exactly one of their own and none of the other.
  EXPECT_EQ(Parts<EnemyWeapon>().size(), kind.weapon == Weapon::Gun ? 1u : 0u);
  EXPECT_EQ(Parts<EnemyFireballWeapon>().size(), kind.weapon == Weapon::Fireballs ? 1u : 0u);
}

// Melee attack animations reach their hit moment, each attack id of the kind; ranged ones have
// none, so a gunner never lands a blow across the field on top of his bullets.
TEST_P(EnemyKindTest, AttackAnimationsStrikeOnlyForMeleeKinds) {
  ASSERT_NE(enemy, nullptr) << Path();
  EnemyAnimator& animator = *Parts<EnemyAnimator>()[0];
  // Taking the attacks by turns makes the loop below reach each id. With an attack count of 3,
  // say, it runs 6 attacks and plays each id twice; a random choice could leave one out.
  FieldOf<EnemyAnimator::AttackType>(animator, "_attackType") = EnemyAnimator::AttackType::ByTurns;
  int attackCount = FieldOf<int>(animator, "_attackCount");
  int blows = 0;
  tl::Connection hit = enemy->OnAttackHit.Subscribe([&] { ++blows; });
  const int attacks = 2 * attackCount;
  for (int i = 0; i < attacks; ++i) {
    // The event is raised directly, with no target set and no level begun, so a blow counted here
    // can only come from the animation itself.
    enemy->OnAttack.Invoke();
    // Long enough for one attack to pass its hit moment before the next begins; a shorter wait
    // could cut an animation off and lose its blow.
    world.ctx.Simulate(2.5f);
  }
  // Equality catches both an animation without a hit moment and one that strikes twice.
  EXPECT_EQ(blows, GetParam().weapon == Weapon::Fists ? attacks : 0);
}

// Every trail is dark again once an attack is over, with or without a hit moment.
TEST_P(EnemyKindTest, TrailsGoOutAfterAnAttack) {
  ASSERT_NE(enemy, nullptr) << Path();
  enemy->OnAttack.Invoke();
  for (EnemyAttackTrail* trail : Parts<EnemyAttackTrail>())
    EXPECT_TRUE(trail->GetObject().GetComponent<tl::TrailRenderer>()->emitting);
  // Ranged kinds have no hit moment to end the trail, so the check waits for the whole attack to
  // pass instead of calling for the hit.
  world.ctx.Simulate(2.5f);
  for (EnemyAttackTrail* trail : Parts<EnemyAttackTrail>())
    EXPECT_FALSE(trail->GetObject().GetComponent<tl::TrailRenderer>()->emitting)
        << trail->GetObject().Name();
}

INSTANTIATE_TEST_SUITE_P(Templates, EnemyKindTest, testing::ValuesIn(kKinds), KindName);

// A camera rig as in the game scene, the hero at the origin, and one enemy walking on the spot
// some way off; reports the largest camera tilt over a few strides.
float LargestTiltWhileWalking(const char* kind, float distance) {
  HeroTestWorld world;
  world.SpawnHero();
  tl::SceneObject* rig = tl::SceneObject::Create("Camera Rig");
  // The camera hangs under the rig that shakes, so its own local rotation stays at identity except
  // for the shake, and the angle between the two is the tilt.
  tl::SceneObject* camera = tl::SceneObject::Create("Main Camera", rig);
  ShakeCam* shake = rig->AddComponent<ShakeCam>();
  // A flat curve gives the same value throughout the shake, so the largest tilt depends on the
  // distance and not on the moment a frame happens to sample.
  FieldOf<tl::AnimationCurve>(*shake, "_shakeCurve") = tl::AnimationCurve::Constant(1.5f);
  tl::SceneObject* o = tl::Instantiate(tl::TemplateRef(std::string("Prefabs/Enemies/") + kind),
                                       {0, 0, distance}, {});
  Enemy* enemy = o->GetComponent<Enemy>();
  world.ctx.Step();
  // Raising OnMove starts the walk animation without a target or a level, so the enemy stays at
  // the given distance while its feet move.
  enemy->OnMove.Invoke();
  float largest = 0;
  for (int frame = 0; frame < 180; ++frame) {
    world.ctx.Step();
    largest = std::max(
        largest, tl::Quat::Angle(tl::Quat::Identity(), camera->GetTransform().LocalRotation()));
  }
  return largest;
}

struct StepShakeCase {
  const char* kind;
  float distance;
  float tilt;  // degrees: 5 at full strength, fading to none 25 m away
};

TEST(EnemyStepShakeTest, TheBossesStepsShakeTheCameraByHisDistance) {
  // The strength falls in a straight line: at 5 m the tilt is 5 * (1 - 0.2) = 4 degrees, at 15 m
  // it is 2. At 30 m the same formula would give -1, so the expected value is 0. The Bruiser
  // stands as near as the first Boss but has no step effect, so he must cause no tilt.
  const StepShakeCase cases[] = {
      {"Boss", 5, 5 * (1 - 5 / 25.0f)},
      {"Boss", 15, 5 * (1 - 15 / 25.0f)},
      {"Boss", 30, 0},
      {"Bruiser", 5, 0},
  };
  for (const StepShakeCase& c : cases)
    EXPECT_NEAR(LargestTiltWhileWalking(c.kind, c.distance), c.tilt, 0.15f)
        << c.kind << " at " << c.distance;
}

struct RangedCase {
  const char* kind;
  // A lower bound on the projectiles that must hit over the whole run, not an exact count per
  // attack.
  int projectilesPerAttack;  // at least
};

class EnemyRangedTest : public testing::TestWithParam<RangedCase> {};

// On open walkable ground a ranged enemy walks up until the hero is in his reach, stops there and
// shoots; nothing leaves from farther away, his projectiles reach the hero standing on the
// ground, and only they hurt.
TEST_P(EnemyRangedTest, FiresOnlyFromWithinHisReachAndHisShotsLand) {
  HeroTestWorld world;
  tl::SceneObject::Create("Navmesh")->AddComponent<tl::NavMeshSurface>();
  tl::SceneObject* walkable = tl::SceneObject::Create("Walkable");
  // The box is 1 thick and centred at -0.5, which puts its top, the ground walked on, at height 0.
  walkable->GetTransform().SetPosition({0, -0.5f, 0});
  walkable->AddComponent<tl::BoxCollider>()->SetSize({80, 1, 80});
  walkable->AddComponent<tl::NavStatic>()->SetSurface(tl::NavSurface::Ground);
  Hero* hero = world.SpawnHero();
  // With his weapon on, the hero could kill the shooter before the distances and hits are
  // measured.
  hero->GetObject().GetComponent<HeroShooter>()->SetEnabled(false);
  // 22 is beyond the reach of both kinds, 10 and 13, so each has to walk before it may fire.
  tl::SceneObject* o = tl::Instantiate(
      tl::TemplateRef(std::string("Prefabs/Enemies/") + GetParam().kind), {0, 0, 22}, {});
  Enemy* shooter = o->GetComponent<Enemy>();
  shooter->SetTarget(hero);
  world.ctx.Step();
  const float fullHealth = hero->CurrentHP();
  const float reach = FieldOf<float>(*shooter, "_attackDistance");
  auto distance = [&] {
    return Vec3::Distance(shooter->GetTransform().Position(), hero->Position());
  };
  std::vector<float> shotFrom;
  // The distance is taken at the moment of each attack, since the position at the end says nothing
  // about where earlier shots left from.
  tl::Connection attack = shooter->OnAttack.Subscribe([&] { shotFrom.push_back(distance()); });
  int blows = 0;
  tl::Connection hit = shooter->OnAttackHit.Subscribe([&] { ++blows; });
  world.BeginLevel();

  world.ctx.Simulate(1);
  EXPECT_TRUE(shotFrom.empty()) << "out of reach he walks";
  // Under 21 means that he covered more than one unit of the 22 in the first second.
  EXPECT_LT(distance(), 21.0f);
  world.ctx.Simulate(10);
  ASSERT_GE(shotFrom.size(), 2u);
  // Half a unit of slack for the movement around the moment he stops: a Gunner's shots must come
  // from 10.5 or nearer.
  for (float d : shotFrom) EXPECT_LE(d, reach + 0.5f);
  EXPECT_GT(distance(), reach - 1) << "he keeps his distance";
  EXPECT_EQ(blows, 0);
  const float damage = static_cast<float>(shooter->AttackDamage());
  float taken = fullHealth - hero->CurrentHP();
  EXPECT_GE(taken, damage * GetParam().projectilesPerAttack) << "a shot landed";
  // Damage that is not a multiple of one projectile must come from something else: with the
  // Gunner's 2 per bullet, a loss of 6 leaves 0 and a loss of 7 leaves 1. No loss at all would
  // pass here, which is why the line above demands a hit.
  EXPECT_FLOAT_EQ(std::fmod(taken, damage), 0) << "whole projectiles only";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyRangedTest,
                         testing::Values(RangedCase{"Gunner", EnemyWeapon::kMinBurst},
                                         RangedCase{"Fireball Thrower", 1}),
                         [](const testing::TestParamInfo<RangedCase>& info) {
                           // The name goes by position, so the order of the values above must stay
                           // Gunner first.
                           return info.index == 0 ? "Gunner" : "FireballThrower";
                         });

}  // namespace
}  // namespace game::test
