#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyBulletTrigger.h"
#include "enemies/EnemyFireball.h"
#include "hero/HeroTestWorld.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {
namespace {

using tl::Vec3;

template <class T>
T* Fire(const char* name, Vec3 at, float damage) {
  auto* p = tl::Instantiate(tl::TemplateOf<T>(std::string("Prefabs/Enemies/Projectiles/") + name),
                            at, tl::Quat::LookRotation(Vec3::Forward()));
  if (p) p->Initialize(damage);
  return p;
}

template <class T>
size_t Alive() {
  return tl::Engine::Current().FindObjectsOfType<T>().size();
}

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
  EXPECT_EQ(hero->CurrentHP(), hp - 7);
  EXPECT_EQ(Alive<TypeParam>(), 0u);
}

TYPED_TEST(EnemyProjectileTest, ProjectileThatHitsNothingLeavesAfterItsLifetime) {
  HeroTestWorld world;
  const char* name = std::is_same_v<TypeParam, EnemyBullet> ? "Enemy Bullet" : "Enemy Fireball";
  Fire<TypeParam>(name, {0, 1, 0}, 1);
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
  world.ctx.Simulate(0.2f);
  EXPECT_EQ(passed, std::vector<EnemyBullet*>{bullet});
  EXPECT_EQ(Alive<EnemyBullet>(), 1u);
  world.ctx.Simulate(0.5f);
  EXPECT_EQ(Alive<EnemyBullet>(), 0u);
}

}  // namespace
}  // namespace game::test
