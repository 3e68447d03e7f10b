#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/IEnemyTargetable.h"
#include "hero/HeroTestWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavStatic.h"
#include "platform/physics/BoxCollider.h"

namespace game::test {
namespace {

using tl::Vec3;

// A target that walks at a set velocity until it has gone its distance.
class WalkingTarget : public tl::Behaviour, public IEnemyTargetable {
 public:
  void EveryFrame() override {
    float step = std::min(velocity.Length() * tl::Time::DeltaTime(), distanceLeft);
    if (step <= 0) return;
    distanceLeft -= step;
    GetTransform().SetPosition(Position() + velocity.Normalized() * step);
  }
  bool Alive() const override { return true; }
  Vec3 ClosestAttackPoint(Vec3) const override { return Position(); }
  void ApplyDamage(float) override {}
  void ApplyVisualHit(Vec3, HeroDamageType) override {}
  Type TargetableType() const override { return Type::Hero; }
  Vec3 Position() const override { return GetTransform().Position(); }

  Vec3 velocity;
  float distanceLeft = 1e9f;
};

class EnemyChaseTest : public ::testing::Test {
 protected:
  EnemyChaseTest() {
    tl::SceneObject::Create("Navmesh")->AddComponent<tl::NavMeshSurface>();
    tl::SceneObject* walkable = tl::SceneObject::Create("Walkable");
    walkable->GetTransform().SetPosition({0, -0.5f, 0});
    walkable->AddComponent<tl::BoxCollider>()->SetSize({80, 1, 80});
    walkable->AddComponent<tl::NavStatic>()->SetSurface(tl::NavSurface::Ground);
    target = tl::SceneObject::Create("Target")->AddComponent<WalkingTarget>();
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), {}, {});
    enemy = o->GetComponent<Enemy>();
    enemy->SetTarget(target);
    agent = o->GetComponent<tl::NavAgent>();
    swings = enemy->OnAttack.Subscribe([this] { ++swingCount; });
  }

  float Distance() const {
    return Vec3::Distance(enemy->GetTransform().Position(), target->Position());
  }

  HeroTestWorld world;
  WalkingTarget* target = nullptr;
  Enemy* enemy = nullptr;
  tl::NavAgent* agent = nullptr;
  int swingCount = 0;
  tl::Connection swings;
};

// Far off, the enemy keeps a destination the target has crept a little away from; it must still
// end up in reach once the target stands, not halt by the old point just out of reach.
TEST_F(EnemyChaseTest, ATargetThatCreptAwayWhileFarIsStillReached) {
  target->GetTransform().SetPosition({0, 0, 20});
  target->velocity = {0, 0, 0.3f};
  target->distanceLeft = 0.45f;
  world.BeginLevel();
  world.ctx.Simulate(8);
  EXPECT_EQ(target->distanceLeft, 0);
  EXPECT_LE(Distance(), 1.2f);
  EXPECT_EQ(enemy->EnemyState(), Enemy::State::attack);
  EXPECT_GT(swingCount, 0);
}

// A stagger stops the enemy where it is; once it recovers it must walk on to the standing target
// even though the target has not moved since it was last sent there.
TEST_F(EnemyChaseTest, AfterAStaggerFarFromTheTargetTheEnemyWalksOn) {
  target->GetTransform().SetPosition({0, 0, 16});
  world.BeginLevel();
  world.ctx.Simulate(1);
  ASSERT_EQ(enemy->EnemyState(), Enemy::State::walk);
  for (int i = 0; i < 100 && !enemy->IsDeafen(); ++i) {
    enemy->ApplyHeroBulletDamage({}, Vec3::Forward(), 0);
  }
  ASSERT_TRUE(enemy->IsDeafen());
  world.ctx.Simulate(6);
  EXPECT_LE(Distance(), 1.2f);
  EXPECT_GT(swingCount, 0);
}

// A target running circles slower than the enemy, standing a second after every two seconds of
// running: while the enemy walks its destination keeps within half a metre of the target, it
// follows on the target's heels and swings at every stand.
TEST_F(EnemyChaseTest, ARunningTargetIsChasedCloselyAndHitAtEveryStand) {
  constexpr float kRadius = 6;
  constexpr float kSpeed = 2.5f;
  float angle = 0;
  target->GetTransform().SetPosition({kRadius, 0, 0});
  enemy->GetTransform().SetPosition({-12, 0, 0});
  world.BeginLevel();
  float worstLag = 0;
  bool walked = false;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    bool running = frame % (3 * 60) < 2 * 60;
    if (running) angle += kSpeed / kRadius * tl::Time::DeltaTime();
    target->velocity = Vec3{-std::sin(angle), 0, std::cos(angle)} * (running ? kSpeed : 0.0f);
    world.ctx.Step();
    // The first frame back from a swing still holds the enemy where it stood.
    bool walking = enemy->EnemyState() == Enemy::State::walk;
    if (walking && walked) {
      Vec3 destination = agent->Destination();
      destination.y = target->Position().y;
      worstLag = std::max(worstLag, Vec3::Distance(destination, target->Position()));
    }
    walked = walking;
  }
  EXPECT_LT(worstLag, 0.6f);
  EXPECT_GE(swingCount, 4);
}

}  // namespace
}  // namespace game::test
