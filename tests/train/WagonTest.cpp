/*
 * Checks the train's cars: which ones their upgrade levels unlock, and how they close up, aim,
 * heal, blow up and turn their wheels. WagonWorld stores the levels in Prefs and then starts the
 * level; tests that need the game running begin it afterwards. Where the cars must hold still the
 * first gap is put at 56, too near for the train to set off, while the tests about motion leave it
 * farther away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/FakeEnemy.h"
#include "game/GlobalObjects.h"
#include "hero/Hero.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Prefs.h"
#include "train/HealingWagon.h"
#include "train/TrainTestWorld.h"
#include "train/TurretWagon.h"
#include "train/WagonExplosion.h"
#include "train/Wagon.h"

namespace game::test {
namespace {

constexpr const char* kTurretKey = "TurretWagonUpgradeLevel";
constexpr const char* kHealingKey = "HealingWagonUpgradeLevel";

struct Levels {
  int turret = 0;
  int healing = 0;
};

// The train world with the wagons' upgrades bought before the level loads.
struct WagonWorld {
  // w is built first with its level still inactive, so the train exists but has not started. Both
  // keys must be in Prefs before Start activates it, for by the end of Start the cars have settled
  // whether they are unlocked.
  explicit WagonWorld(Levels levels, float gapStart = 200) : w(gapStart) {
    tl::Prefs::SetInt(kTurretKey, levels.turret);
    tl::Prefs::SetInt(kHealingKey, levels.healing);
    w.Start();
  }
  template <class T>
  T* Car() const {
    // True takes in parts on inactive objects: the level 0 case needs the turret of a locked car.
    return w.trainObject->GetComponentInChildren<T>(true);
  }
  Wagon* Named(const std::string& name) const {
    return w.trainObject->FindChild(name)->GetComponent<Wagon>();
  }
  TrainTestWorld w;
};

struct TurretCase {
  int level;
  bool active;
  // Compared for an unlocked car only, so the 0 of the locked case claims nothing about its
  // damage.
  float damage;
};

class TurretUnlockTest : public ::testing::TestWithParam<TurretCase> {};

TEST_P(TurretUnlockTest, TheFirstLevelUnlocksTheDesignedDamageAndEachFurtherAddsTheAddValue) {
  WagonWorld world({GetParam().level, 0});
  TurretWagon* turret = world.Car<TurretWagon>();
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(world.Named("Turret Wagon")->Active, GetParam().active);
  EXPECT_EQ(world.w.trainObject->FindChild("Turret Wagon/Mesh")->ActiveInHierarchy(),
            GetParam().active);
  if (GetParam().active) {
    EXPECT_FLOAT_EQ(turret->CurrentDamage(), GetParam().damage);
  }
}

// The item adds 4 per level past the first on a designed damage of 10.
INSTANTIATE_TEST_SUITE_P(Levels, TurretUnlockTest,
                         ::testing::Values(TurretCase{0, false, 0}, TurretCase{1, true, 10},
                                           TurretCase{3, true, 18}));

TEST(WagonTest, AnInactiveWagonIsSkippedAndTheActiveOnesCloseUp) {
  WagonWorld world({0, 1});
  world.w.BeginLevel();
  world.w.Simulate(8);
  float d = world.w.Distance();
  // One gap is 6.2 * 0.75 = 4.65 m, so the healing car trails by 9.3 m, and past 10 m it too is on
  // the track, which begins at 0. Counting the locked turret car would put it 13.95 m back.
  ASSERT_GT(d, 10);
  float gap = 6.2f * 0.75f;  // as the template places its cars
  EXPECT_NEAR(world.Named("Coal Wagon")->GetTransform().Position().z, d - gap, 0.05f);
  EXPECT_NEAR(world.Named("Healing Wagon")->GetTransform().Position().z, d - 2 * gap, 0.05f)
      << "the locked turret car's gap is not counted";
}

TEST(WagonTest, TheTurretTakesTheFartherEnemyWhenTheNearerOneIsBehindAWall) {
  WagonWorld world({1, 0}, 56);
  world.w.BeginLevel();
  TurretWagon* turret = world.Car<TurretWagon>();
  tl::Vec3 base = world.w.trainObject->FindChild("Turret Wagon/Turret Base")->GetTransform().Position();
  FakeEnemy* hidden = FakeEnemy::Spawn(base + tl::Vec3{5, -1.45f, 0}, "Hidden");
  FakeEnemy* open = FakeEnemy::Spawn(base + tl::Vec3{-9, -1.45f, 0}, "Open");
  // At 5 m against 9 m, distance alone would pick the hidden enemy. The wall stands halfway to
  // him, wide and high enough to cover the line from the turret base.
  tl::SceneObject* wall = tl::SceneObject::Create("Wall");
  wall->GetTransform().SetPosition(base + tl::Vec3{2.5f, 0, 0});
  wall->AddComponent<tl::BoxCollider>()->SetSize({0.5f, 6, 6});
  world.w.Simulate(1);
  EXPECT_EQ(turret->Target(), open);
  (void)hidden;
}

TEST(WagonTest, TheHealingPoolLastsTenSecondsAndRefillsInThirtyOneSecondSteps) {
  WagonWorld world({0, 1}, 56);
  world.w.BeginLevel();
  HealingWagon* healer = world.Car<HealingWagon>();
  Hero* hero = world.w.hero;
  // The hero then lacks at least 800 points, far more than the pool's 100, so full health cannot
  // end the healing early.
  hero->AddMaxHealth(1000);
  hero->ApplyDamage(hero->MaxHP() * 0.8f);
  float hurt = hero->CurrentHP();
  tl::Vec3 zone = world.w.trainObject->FindChild("Healing Wagon")->GetTransform().Position();
  hero->SetDataFromSaveData(zone + tl::Vec3{2, 0, 0}, hero->CurrentHP());
  world.w.Simulate(5);
  EXPECT_TRUE(healer->Regening());
  EXPECT_NEAR(healer->HealingPointsLeft(), 50, 2);
  // The pool of 100 drains by 10 a second and is dry at about 10 s. By 10.3 s the first refill
  // step has added 100 / 30 = 3.33; the other 29 take 29 s, so 30.5 s more see it full.
  world.w.Simulate(5.3f);
  EXPECT_FLOAT_EQ(healer->HealingPointsLeft(), 0 + 100.0f / 30) << "the first refill step";
  EXPECT_TRUE(healer->Restoring());
  EXPECT_NEAR(hero->CurrentHP() - hurt, 100, 1e-3f);
  world.w.Simulate(30.5f);
  EXPECT_FALSE(healer->Restoring());
  EXPECT_TRUE(healer->Regening()) << "with the hero still there and hurt, healing resumes";
}

TEST(WagonTest, TheRefillTimerShowsAColonAndTwoDigits) {
  EXPECT_EQ(HealingWagon::TimerText(29), ":29");
  EXPECT_EQ(HealingWagon::TimerText(4.6f), ":05");
  EXPECT_EQ(HealingWagon::TimerText(0), ":00");
}

TEST(WagonTest, ADestroyedTrainBlowsUpItsFourCarsFourTenthsOfASecondApart) {
  WagonWorld world({1, 1}, 56);
  GlobalObjects::Initialize();
  world.w.BeginLevel();
  std::vector<WagonExplosion*> cars = world.w.trainObject->GetComponentsInChildren<WagonExplosion>();
  ASSERT_EQ(cars.size(), 4u);
  world.w.train->ApplyDamage(world.w.train->MaxHealth());
  double start = tl::Time::Elapsed();
  std::vector<double> times;
  std::vector<tl::Vec3> places;
  size_t seen = 0;
  // The first look comes before any step, to catch the blast at time 0, and two seconds of steps
  // reach past the last at 1.2 s. Since seen is an index, blasts must stay among the roots in the
  // order they were made.
  for (int i = 0; i < 120; ++i) {
    std::vector<tl::SceneObject*> blasts;
    for (auto& root : world.w.world.ctx.engine().ActiveScene().Roots())
      if (root->Name() == "Explosion") blasts.push_back(root.get());
    for (; seen < blasts.size(); ++seen) {
      times.push_back(tl::Time::Elapsed() - start);
      places.push_back(blasts[seen]->GetTransform().Position());
    }
    world.w.world.ctx.Step();
  }
  ASSERT_EQ(times.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(times[k], 0.4 * static_cast<double>(k), tl::test::GameTestContext::kFrame + 1e-6)
        << "car " << k;
    EXPECT_NEAR(tl::Vec3::Distance(places[k], cars[k]->GetTransform().Position()), 0, 1e-3f)
        << "in the train's order, head first";
  }
}

TEST(WagonTest, WheelsTurnWithTheTrainsSpeedAndRestWhenItStops) {
  WagonWorld world({1, 1}, 80);
  world.w.Set("_startMoveMinDistance", 10.0f);
  world.w.BeginLevel();
  world.w.Simulate(3);
  PathMover* mover = world.w.mover;
  ASSERT_TRUE(mover->IsMoving());
  for (const char* car : {"Locomotive", "Coal Wagon", "Turret Wagon", "Healing Wagon"}) {
    tl::SceneObject* mesh = world.w.trainObject->FindChild(std::string(car) + "/Mesh");
    auto* animator = mesh->GetComponent<tl::Animator>();
    ASSERT_NE(animator, nullptr) << car;
    // One turn covers 3.1416 * 0.9 * 0.75 = 2.12 m, which makes about 0.47 turns per metre: at 2
    // m/s the animator should hold 0.94.
    float perMetre = 1 / (3.14159265f * 0.9f * 0.75f);  // turns per metre of the wheels
    EXPECT_NEAR(animator->GetFloat("wheelSpeed"), perMetre * mover->MoveSpeed(), 0.01f) << car;
    tl::Transform& axle = mesh->FindChild("Wheels/Front")->GetTransform();
    tl::Quat before = axle.LocalRotation();
    world.w.world.ctx.Step(3);
    // The absolute dot is 1 for equal rotations, even if the quaternion's sign flips; below
    // 0.99999 the axle has turned by more than about half a degree.
    EXPECT_LT(std::abs(tl::Quat::Dot(before, axle.LocalRotation())), 0.99999f) << car << ": the axle turns";
  }
  world.w.Simulate(40);
  ASSERT_FALSE(mover->IsMoving());
  auto* animator = world.w.trainObject->FindChild("Coal Wagon/Mesh")->GetComponent<tl::Animator>();
  EXPECT_EQ(animator->GetFloat("wheelSpeed"), 0);
}

}  // namespace
}  // namespace game::test
