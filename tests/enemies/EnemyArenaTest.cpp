/*
 * Plays whole fights in the arena that Game loads, with the real hero and one enemy spawned 8
 * units from him. Each test creates the game, lets it settle, points the enemy at the hero, then
 * starts play and only looks at the outcome after several simulated seconds. The two differ in the
 * hero's weapon: switched off, the enemy must reach him and hurt him; left on, the enemy must die
 * on the way.
 */
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

using tl::Vec3;

// The grunt on a real level: it walks the navmesh to the hero and its attack animation's hit
// moment takes the hero's health.
TEST(EnemyArenaTest, TheGruntRunsToTheHeroAndItsBlowsLand) {
  tl::test::GameTestContext ctx;
  Game* game = tl::SceneObject::Create("Game")->AddComponent<Game>();  // loads level 1's arena
  // The hero comes with the arena, so Hero::Instance is read only after this wait.
  ctx.Simulate(0.5f);
  Hero* hero = Hero::Instance.Get();
  ASSERT_NE(hero, nullptr);
  hero->GetObject().GetComponent<HeroShooter>()->SetEnabled(false);  // he holds his fire
  float fullHealth = hero->CurrentHP();
  Vec3 start = hero->Position() + Vec3{8, 0, 0};
  tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), start, {});
  Enemy* enemy = o->GetComponent<Enemy>();
  enemy->SetTarget(hero);
  game->StartGame();
  int blows = 0;
  tl::Connection hit = enemy->OnAttackHit.Subscribe([&] { ++blows; });
  ctx.Simulate(5);
  // The gap started at 8, so a value under 2 shows that the enemy really crossed the level.
  EXPECT_LT(tl::Vec3::Distance(enemy->GetTransform().Position(), hero->Position()), 2.0f);
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::attack);
  EXPECT_GT(blows, 0) << "the animation reached its hit moment";
  EXPECT_LT(hero->CurrentHP(), fullHealth);
}

TEST(EnemyArenaTest, TheArmedHeroShootsTheGruntDown) {
  tl::test::GameTestContext ctx;
  Game* game = tl::SceneObject::Create("Game")->AddComponent<Game>();
  ctx.Simulate(0.5f);
  Hero* hero = Hero::Instance.Get();
  ASSERT_NE(hero, nullptr);
  tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"),
                                       hero->Position() + Vec3{8, 0, 0}, {});
  Enemy* enemy = o->GetComponent<Enemy>();
  enemy->SetTarget(hero);
  int deaths = 0;
  tl::Connection died = enemy->OnDie.Subscribe([&] { ++deaths; });
  game->StartGame();
  ctx.Simulate(6);
  // An exact count: a second OnDie from bullets that hit the body would fail here too.
  EXPECT_EQ(deaths, 1) << "the hero turned to the grunt and his bullets killed it";
  EXPECT_TRUE(hero->Alive());
}

}  // namespace
}  // namespace game::test
