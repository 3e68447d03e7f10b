/*
 * Fires enemy projectiles in a simulated world and checks what they do to the hero, to a fly-by
 * trigger, to walls and to other bodies. The projectile tests launch a template directly through
 * Fire, while the weapon tests build an ArmedEnemy and start an attack by invoking the enemy's
 * OnAttack, as the weapon sits under the enemy's object. Outcomes are read after measured
 * stretches of simulated time, mostly by counting live projectiles with Alive. The waits therefore
 * depend on flight speed, burst interval and wind-up: changing one of those can move a projectile
 * across a checkpoint.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemySounds.h"
#include "enemies/EnemyBulletTrigger.h"
#include "enemies/EnemyFireball.h"
#include "enemies/IEnemyBulletDamageable.h"
#include "enemies/IEnemyTargetable.h"
#include "enemies/EnemyWeapon.h"
#include "hero/HeroTestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {
namespace {

using tl::Vec3;

template <class T>
T* Fire(const char* name, Vec3 at, float damage) {
  // The projectile looks along +Z, so a target has to stand at a larger z than `at`.
  auto* p = tl::Instantiate(tl::TemplateOf<T>(std::string("Prefabs/Enemies/Projectiles/") + name),
                            at, tl::Quat::LookRotation(Vec3::Forward()));
  // Damage is set after instantiation. A template that gives no object yields null, which the
  // caller has to check.
  if (p) p->Initialize(damage);
  return p;
}

template <class T>
size_t Alive() {
  return tl::Engine::Current().FindObjectsOfType<T>().size();
}

// Returns the collider rather than the object, so a caller can resize it or reach the object to
// add components. A trigger lets a bullet through, a solid box stops it.
tl::BoxCollider* Box(const char* name, Vec3 at, bool trigger) {
  tl::SceneObject* o = tl::SceneObject::Create(name);
  o->GetTransform().SetPosition(at);
  auto* box = o->AddComponent<tl::BoxCollider>();
  box->SetSize({4, 4, 0.2f});
  box->SetTrigger(trigger);
  return box;
}

template <class T>
class EnemyProjectileTest : public testing::Test {};
using Projectiles = testing::Types<EnemyBullet, EnemyFireball>;
TYPED_TEST_SUITE(EnemyProjectileTest, Projectiles);

TYPED_TEST(EnemyProjectileTest, DamagesTheHeroAndIsGone) {
  HeroTestWorld world;
  Hero* hero = world.SpawnHero();
  world.ctx.Step();
  float hp = hero->CurrentHP();
  const char* name = std::is_same_v<TypeParam, EnemyBullet> ? "Enemy Bullet" : "Enemy Fireball";
  ASSERT_NE(Fire<TypeParam>(name, {0, 1, -6}, 7), nullptr);
  world.ctx.Simulate(2);
  // The comparison is exact: a projectile that hit twice would leave hp - 14 and fail.
  EXPECT_EQ(hero->CurrentHP(), hp - 7);
  EXPECT_EQ(Alive<TypeParam>(), 0u);
}

TYPED_TEST(EnemyProjectileTest, ProjectileThatHitsNothingLeavesAfterItsLifetime) {
  HeroTestWorld world;
  const char* name = std::is_same_v<TypeParam, EnemyBullet> ? "Enemy Bullet" : "Enemy Fireball";
  Fire<TypeParam>(name, {0, 1, 0}, 1);
  // The two checks lie 0.1 s before and 0.1 s after the lifetime, so leaving early fails as well
  // as leaving late.
  world.ctx.Simulate(EnemyProjectile::kLifetime - 0.1f);
  EXPECT_EQ(Alive<TypeParam>(), 1u);
  world.ctx.Simulate(0.2f);
  EXPECT_EQ(Alive<TypeParam>(), 0u);
}

TEST(EnemyBulletTest, FlyByTriggerHearsTheBulletWhichFliesOnToTheWall) {
  HeroTestWorld world;
  auto* trigger = Box("Fly-by", {0, 1, 3}, true)->GetObject().AddComponent<EnemyBulletTrigger>();
  Box("Wall", {0, 1, 8}, false);
  std::vector<EnemyBullet*> passed;
  auto c = trigger->OnBulletEnter.Subscribe([&](EnemyBullet& b) { passed.push_back(&b); });
  EnemyBullet* bullet = Fire<EnemyBullet>("Enemy Bullet", {0, 1, 0}, 1);
  // The bullet must have crossed z = 3 but not reached z = 8, which holds for speeds between
  // roughly 15 and 40 units per second. The later 0.5 s gives it time to meet the wall.
  world.ctx.Simulate(0.2f);
  // Comparing whole lists also proves that the trigger reported the bullet once.
  EXPECT_EQ(passed, std::vector<EnemyBullet*>{bullet});
  EXPECT_EQ(Alive<EnemyBullet>(), 1u);
  world.ctx.Simulate(0.5f);
  EXPECT_EQ(Alive<EnemyBullet>(), 0u);
}

// An enemy from its template facing the hero, too far away to reach him with a blow, holding a
// weapon template.
struct ArmedEnemy {
  explicit ArmedEnemy(const char* weapon) {
    hero = world.SpawnHero();
    // Half a turn about Y makes the enemy at z = 20 look back along -Z.
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), {0, 0, 20},
                                         tl::Quat::Euler(0, 180, 0));
    enemy = o->GetComponent<Enemy>();
    enemy->SetTarget(hero);
    // The weapon becomes a child of the enemy before the first step, so that step already runs
    // with both in place.
    tl::Instantiate(tl::TemplateRef(std::string("Prefabs/Enemies/Weapons/") + weapon), o);
    world.ctx.Step();
    // Health is read after the step, and DamageTaken measures from here.
    hp = hero->CurrentHP();
  }
  float DamageTaken() const { return hp - hero->CurrentHP(); }

  HeroTestWorld world;
  Hero* hero = nullptr;
  Enemy* enemy = nullptr;
  float hp = 0;
};

TEST(EnemyWeaponTest, EachAttackFiresABurstOfThreeToFiveBulletsATenthApart) {
  ArmedEnemy armed("Enemy Gun");
  armed.enemy->OnAttack.Invoke();
  armed.world.ctx.Step();
  EXPECT_EQ(Alive<EnemyBullet>(), 1u) << "the first bullet leaves at once";
  // With a tenth of a second between bullets, a burst of five leaves at 0, 0.1, 0.2, 0.3 and 0.4
  // s. This wait and the next one add up to 0.4 s after the first step, enough for the longest
  // burst.
  armed.world.ctx.Simulate(EnemyWeapon::kBurstInterval);
  EXPECT_EQ(Alive<EnemyBullet>(), 2u);
  armed.world.ctx.Simulate(0.3f);  // the burst is out, and no bullet has come near the hero yet
  size_t burst = Alive<EnemyBullet>();
  // The burst length varies, so a range is checked. Live bullets equal bullets fired as long as
  // none has hit something.
  EXPECT_GE(burst, size_t{EnemyWeapon::kMinBurst});
  EXPECT_LE(burst, size_t{EnemyWeapon::kMaxBurst});
}

TEST(EnemyWeaponTest, TheBurstSoundsOnTheEnemysOwnSource) {
  ArmedEnemy armed("Enemy Gun");
  ASSERT_NE(armed.enemy->GetObject().GetComponentInChildren<EnemySounds>(), nullptr);
  ASSERT_NE(armed.enemy->Sounds(), nullptr);
  tl::AudioSource* source = armed.enemy->Sounds()->GetObject().GetComponent<tl::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->IsPlaying());
  armed.enemy->OnAttack.Invoke();
  // No step runs after the attack event, so the sound has to start inside the event's own
  // handlers.
  EXPECT_TRUE(source->IsPlaying()) << "it moves and fades with its enemy, not left behind";
}

// A body of a given height band standing in the gun's reach, like a wagon: enemies aim at the
// nearest point of its box and every bullet that meets it counts.
class RaisedBody : public tl::Behaviour, public IEnemyTargetable, public IEnemyBulletDamageable {
 public:
  bool Alive() const override { return true; }
  Vec3 ClosestAttackPoint(Vec3 point) const override { return box->ClosestPoint(point); }
  // Left empty so that hits counts enemy bullets and no other kind of damage.
  void ApplyDamage(float) override {}
  void ApplyVisualHit(Vec3, HeroDamageType) override {}
  Type TargetableType() const override { return Type::Train; }
  Vec3 Position() const override { return GetTransform().Position(); }
  void ApplyEnemyBulletDamage(float, Vec3, Vec3) override { ++hits; }

  // Must be set before an enemy aims at this body, as ClosestAttackPoint uses it without a null
  // check.
  tl::BoxCollider* box = nullptr;
  int hits = 0;
};

TEST(EnemyWeaponTest, EveryBulletOfABurstMeetsABodyAtTheEdgeOfReachWhateverItsHeight) {
  struct Case {
    const char* what;
    float bottom, top;
  };
  for (Case c : {Case{"a low body", 0.0f, 1.0f}, Case{"a body as high as a man", 0.0f, 2.0f},
                 Case{"a wagon standing on its wheels", 1.3f, 2.3f}}) {
    SCOPED_TRACE(c.what);
    ArmedEnemy armed("Enemy Gun");
    // The box is centred in its height band: for the wagon, 1.3 to 2.3 gives a centre of 1.8 and a
    // height of 1. With a depth of 1 its near face is at z = 10.5, 9.5 units from the enemy.
    tl::BoxCollider* box = Box("Body", {0, (c.bottom + c.top) / 2, 10}, false);
    box->SetSize({3, c.top - c.bottom, 1});
    auto* body = box->GetObject().AddComponent<RaisedBody>();
    body->box = box;
    armed.enemy->SetTarget(body);
    armed.world.ctx.Step();
    armed.enemy->OnAttack.Invoke();
    armed.world.ctx.Simulate(1.5f);
    EXPECT_GE(body->hits, EnemyWeapon::kMinBurst);
    EXPECT_EQ(Alive<EnemyBullet>(), 0u) << "no bullet flew past it";
  }
}

TEST(EnemyFireballWeaponTest, ThrowsOneFireballAfterTheWindUp) {
  ArmedEnemy armed("Enemy Fireball Thrower");
  armed.enemy->OnAttack.Invoke();
  armed.world.ctx.Simulate(0.3f);
  EXPECT_EQ(Alive<EnemyFireball>(), 0u);
  // Nothing at 0.3 s and one fireball at 0.5 s puts the end of the wind-up between the two.
  armed.world.ctx.Simulate(0.2f);
  EXPECT_EQ(Alive<EnemyFireball>(), 1u);
  armed.world.ctx.Simulate(2.5f);
  // Equality with one attack's damage shows that the fireball hit once.
  EXPECT_EQ(armed.DamageTaken(), armed.enemy->AttackDamage());
}

TEST(EnemyFireballWeaponTest, AStaggerDuringTheWindUpCancelsTheThrow) {
  ArmedEnemy armed("Enemy Fireball Thrower");
  armed.enemy->OnAttack.Invoke();
  armed.world.ctx.Simulate(0.2f);
  armed.enemy->ApplyHeroBulletDamage({}, Vec3::Forward(), 1);
  // Without the stagger the test would prove nothing, so it is asserted first. The next wait ends
  // at 0.5 s, when an undisturbed throw already has its fireball in the air.
  ASSERT_TRUE(armed.enemy->IsDeafen());
  armed.world.ctx.Simulate(0.3f);
  EXPECT_EQ(Alive<EnemyFireball>(), 0u);
}

}  // namespace
}  // namespace game::test
