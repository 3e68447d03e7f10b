#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavStatic.h"
#include "waves/EnemyAntiStuck.h"
#include "waves/WaveTestWorld.h"

namespace game::test {
namespace {

using tl::Vec3;

// The game's camera over a hero on wide walkable ground, a wave manager to find spawn points,
// and one enemy from its real template. Obstacles go in before the enemy, whose spawn bakes the
// navmesh.
class AntiStuckWorld {
 public:
  AntiStuckWorld() {
    tl::SceneObject::Create("Navmesh")->AddComponent<tl::NavMeshSurface>();
    AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200}, tl::NavSurface::Ground);
    hero = world.SpawnHero({});
  }

  tl::SceneObject* AddBox(const char* name, Vec3 at, Vec3 size, tl::NavSurface surface) {
    tl::SceneObject* box = tl::SceneObject::Create(name);
    box->GetTransform().SetPosition(at);
    box->AddComponent<tl::BoxCollider>()->SetSize(size);
    box->AddComponent<tl::NavStatic>()->SetSurface(surface);
    return box;
  }

  // A closed pen of walls around a point: an enemy inside can walk to its wall and no further.
  void AddPen(Vec3 centre, float inside) {
    float half = inside / 2 + 0.5f;
    AddBox("Wall N", centre + Vec3{0, 1, half}, {inside + 2, 2, 1}, tl::NavSurface::Obstacle);
    AddBox("Wall S", centre + Vec3{0, 1, -half}, {inside + 2, 2, 1}, tl::NavSurface::Obstacle);
    AddBox("Wall E", centre + Vec3{half, 1, 0}, {1, 2, inside}, tl::NavSurface::Obstacle);
    AddBox("Wall W", centre + Vec3{-half, 1, 0}, {1, 2, inside}, tl::NavSurface::Obstacle);
  }

  Enemy* SpawnEnemy(Vec3 at) {
    world.AddWaves("{}");
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), at, {});
    enemy = o->GetComponent<Enemy>();
    enemy->SetTarget(hero);
    return enemy;
  }

  Vec3 EnemyAt() const { return enemy->GetTransform().Position(); }
  float HeroDistance() const { return Vec3::Distance(EnemyAt(), hero->GetTransform().Position()); }

  // Steps frames until the enemy jumps further than a walk could take it in a frame; the
  // seconds that took, or a negative number when it did not within `seconds`.
  float SecondsUntilMoved(float seconds) {
    for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
      Vec3 before = EnemyAt();
      world.ctx.Step();
      if (Vec3::Distance(before, EnemyAt()) > 2) return static_cast<float>(frame) / 60;
    }
    return -1;
  }

  WaveTestWorld world;
  Hero* hero = nullptr;
  Enemy* enemy = nullptr;
};

// Walking into the wall of a pen, the enemy stands still for a little over a second and is then
// moved to a spawn point beyond the screen edge, facing the hero, with its state, target and
// health kept.
TEST(EnemyAntiStuckTest, AnEnemyStuckAgainstAWallIsMovedToTheScreenEdgeFacingTheHero) {
  AntiStuckWorld w;
  w.AddPen({0, 0, 18}, 6);
  Enemy* enemy = w.SpawnEnemy({0, 0, 18});
  enemy->ApplyDamage(10);
  w.world.game->StartGame();
  float moved = w.SecondsUntilMoved(4);
  ASSERT_GT(moved, 0) << "still in the pen at " << w.EnemyAt().z;
  // It reaches the wall within a few tenths of a second and then gathers a second of standing.
  EXPECT_GT(moved, 1.0f);
  EXPECT_LT(moved, 2.0f);
  Vec3 at = w.EnemyAt();
  EXPECT_GT(std::fabs(at.z - 18) + std::fabs(at.x), 3) << "out of the pen";
  Vec3 viewport = w.world.camera->WorldToViewportPoint(at);
  EXPECT_TRUE(viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
      << "beyond the screen edge";
  Vec3 toHero = (w.hero->GetTransform().Position() - at);
  toHero.y = 0;
  EXPECT_GT(Vec3::Dot(enemy->GetTransform().Forward(), toHero.Normalized()), 0.99f);
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::walk);
  EXPECT_EQ(enemy->Target(), w.hero);
  EXPECT_EQ(enemy->CurrentHealth(), 85);
}

// An enemy that walks freely, or stands attacking or idle, gathers no stuck time to speak of
// and is never moved, however long it is watched.
TEST(EnemyAntiStuckTest, AnEnemyWalkingOrStandingInAttackOrIdleIsNotMoved) {
  struct Case {
    const char* name;
    Vec3 at;
    bool beginLevel;
    Enemy::State expected;
  };
  for (Case c : {Case{"walking", {0, 0, 30}, true, Enemy::State::walk},
                 Case{"attacking", {0, 0, 1}, true, Enemy::State::attack},
                 Case{"idle before the level", {0, 0, 10}, false, Enemy::State::idle}}) {
    SCOPED_TRACE(c.name);
    AntiStuckWorld w;
    Enemy* enemy = w.SpawnEnemy(c.at);
    if (c.beginLevel) w.world.game->StartGame();
    auto* watch = enemy->GetObject().GetComponent<EnemyAntiStuck>();
    // Past its first half second the enemy is in the state the case is about.
    float worst = 0, settled = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      Vec3 before = w.EnemyAt();
      w.world.ctx.Step();
      ASSERT_LT(Vec3::Distance(before, w.EnemyAt()), 1) << "moved at frame " << frame;
      if (frame == 30) settled = watch->CurrentStuckTime();
      if (frame >= 30) {
        ASSERT_EQ(enemy->EnemyState(), c.expected) << "at frame " << frame;
        worst = std::max(worst, watch->CurrentStuckTime());
      }
    }
    if (c.expected == Enemy::State::walk)
      EXPECT_LT(worst, 0.5f);
    else
      EXPECT_EQ(worst, settled) << "the timer holds its value outside walking";
  }
}

// The far check looks once a second at the straight distance to the hero, whatever the state.
TEST(EnemyAntiStuckTest, AnEnemyMoreThanFiftyFromTheHeroIsMovedWithinASecond) {
  struct Case {
    float distance;
    bool moved;
  };
  for (Case c : {Case{50.5f, true}, Case{50, false}}) {
    SCOPED_TRACE(c.distance);
    AntiStuckWorld w;
    w.SpawnEnemy({0, 0, c.distance});
    w.world.ctx.Step();
    // The agent stands on the navmesh a little above the ground: the hero is put level with it.
    w.hero->GetTransform().SetPosition({0, w.EnemyAt().y, 0});
    ASSERT_EQ(w.HeroDistance(), c.distance);
    float moved = w.SecondsUntilMoved(3);
    if (c.moved) {
      EXPECT_GT(moved, 0.9f);
      EXPECT_LT(moved, 1.1f);
      EXPECT_LT(w.HeroDistance(), 30) << "back at the screen edge";
    } else {
      EXPECT_LT(moved, 0);
    }
  }
}

// Without a camera the spawn search finds nothing and the enemy lands on the world origin.
TEST(EnemyAntiStuckTest, WhenTheSpawnSearchFailsTheEnemyGoesToTheOrigin) {
  AntiStuckWorld w;
  w.hero->GetTransform().SetPosition({0, 0, -30});
  w.SpawnEnemy({0, 0, 30});
  tl::Destroy(&w.world.camera->GetObject());
  float moved = w.SecondsUntilMoved(2);
  EXPECT_GT(moved, 0);
  EXPECT_LT(Vec3::Distance(w.EnemyAt(), Vec3::Zero()), 0.2f);
  EXPECT_TRUE(w.world.log.Contains("Breaker is active"));
}

}  // namespace
}  // namespace game::test
