#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameScene.h"
#include "game/LevelSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "waves/WaveTestWorld.h"

namespace game::test {
namespace {

using tl::Vec3;

constexpr int kSamples = 400;

// Where a spawn point lies around the screen: the viewport angle (degrees, 0 = right, 90 = up)
// of the border point it was pushed out from. Pushes go outwards on both world axes, away from
// the point under the screen's centre, so the push can be undone.
float BorderAngle(const tl::Camera& camera, Vec3 spawn, float offset = 2) {
  Vec3 centre = WaveManager::GroundPosition({0.5f, 0.5f});
  Vec3 border = spawn - Vec3{spawn.x >= centre.x ? offset : -offset, 0,
                             spawn.z >= centre.z ? offset : -offset};
  Vec3 v = camera.WorldToViewportPoint(border);
  float toEdge = std::min({std::fabs(v.x), std::fabs(v.x - 1), std::fabs(v.y), std::fabs(v.y - 1)});
  EXPECT_LT(toEdge, 1e-3f) << "on the screen's border before the push";
  return std::atan2(v.y - 0.5f, v.x - 0.5f) * tl::kRad2Deg;
}

bool Inside(const tl::Camera& camera, Vec3 point) {
  Vec3 v = camera.WorldToViewportPoint(point);
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

std::vector<Vec3> SamplePoints(const WaveManager& waves, int count = kSamples) {
  std::vector<Vec3> points;
  tl::Quat rotation;
  for (int i = 0; i < count; ++i) points.push_back(waves.GetSpawnPosition(rotation));
  return points;
}

// The share of points whose border angle lies within `spread` degrees of `angle`.
float ShareAround(const tl::Camera& camera, const std::vector<Vec3>& points, float angle,
                  float spread) {
  int n = 0;
  for (Vec3 p : points) n += std::fabs(tl::DeltaAngle(BorderAngle(camera, p), angle)) <= spread;
  return static_cast<float>(n) / static_cast<float>(points.size());
}

class PhysicsStepCounter : public tl::Behaviour {
 public:
  void EveryPhysicsStep() override { ++steps; }
  int steps = 0;
};

// A wave held at a cap of none: it neither spawns nor runs out, so it keeps tracking the hero.
const std::string kHeldWave = "{\"_simpleEnemies\": " + WaveTestWorld::Group({"Simple"}, 1) + "}";

// A hero on the wide ground, his wave manager, the level begun.
struct RunningHeroWorld {
  RunningHeroWorld() {
    world.AddWideGround();
    hero = world.SpawnHero();
    waves = world.AddWaves(kHeldWave, 0);
    world.game->StartGame();
  }
  // Moves the hero at `velocity` for `seconds`, frame by frame, the camera with him.
  void Run(Vec3 velocity, float seconds) {
    int frames = static_cast<int>(seconds / tl::test::kTestFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      tl::Transform& t = hero->GetTransform();
      t.SetPosition(t.Position() + velocity * tl::test::kTestFrame);
      world.PlaceCamera(t.Position());
      world.ctx.Step();
    }
  }

  WaveTestWorld world;
  Hero* hero = nullptr;
  WaveManager* waves = nullptr;
};

// The running direction eases towards the momentary one by a fifth every physics step (0.02 s
// x 10), not every frame, and reads as standing still once below 1e-5.
TEST(SpawnPositionTest, TheRunningDirectionEasesInOverPhysicsSteps) {
  RunningHeroWorld run;
  auto* counter = tl::SceneObject::Create("Steps")->AddComponent<PhysicsStepCounter>();
  run.Run({4, 0, 0}, 2);
  Vec3 running = run.waves->HeroLerpDirection();
  EXPECT_NEAR(running.x, 1, 1e-4f);
  EXPECT_NEAR(running.z, 0, 1e-6f);

  int steps = counter->steps;
  float length = running.Length();
  int stepsToRest = 0;
  while (run.waves->HeroLerpDirection().LengthSquared() >= 1e-10f && stepsToRest < 200) {
    run.world.ctx.Step();
    int taken = counter->steps - steps;
    float now = run.waves->HeroLerpDirection().Length();
    // The first step after he stopped still sees the last frames' stride.
    if (taken == 1 && stepsToRest > 0 && length > 1e-3f) {
      EXPECT_NEAR(now / length, 0.8f, 1e-3f);
    }
    if (taken == 0) {
      EXPECT_EQ(now, length) << "frames without a physics step leave it";
    }
    stepsToRest += taken;
    steps = counter->steps;
    length = now;
  }
  EXPECT_GE(stepsToRest, 52);
  EXPECT_LE(stepsToRest, 54);
}

// Running, four spawns in five lie beyond the screen edge he runs to, within 45 degrees of his
// direction on screen; the fifth anywhere. Standing, they spread all round the border.
TEST(SpawnPositionTest, SpawnsBeyondTheEdgeAheadOfARunningHero) {
  struct Case {
    Vec3 velocity;
    float screenAngle;
  };
  for (Case c : {Case{{5, 0, 0}, 0}, Case{{0, 0, 5}, 90}, Case{{-5, 0, 0}, 180},
                 Case{{0, 0, -5}, -90}, Case{{3, 0, 3}, 45}}) {
    RunningHeroWorld run;
    run.Run(c.velocity, 1);
    std::vector<Vec3> points = SamplePoints(*run.waves);
    float ahead = ShareAround(*run.world.camera, points, c.screenAngle, 45.01f);
    EXPECT_GT(ahead, 0.78f) << c.screenAngle;
    EXPECT_LT(ahead, 0.95f) << "one in five goes anywhere; " << c.screenAngle;
    for (Vec3 p : points) EXPECT_FALSE(Inside(*run.world.camera, p));
  }
  RunningHeroWorld still;
  still.Run({0, 0, 5}, 1);
  still.Run({}, 1.2f);
  std::vector<Vec3> points = SamplePoints(*still.waves);
  for (float side : {0.0f, 90.0f, 180.0f, -90.0f})
    EXPECT_GT(ShareAround(*still.world.camera, points, side, 45), 0.18f) << side;
}

TEST(SpawnPositionTest, TheSpawnFacesTheHeroAndStandsOnTheGroundPlane) {
  RunningHeroWorld run;
  Vec3 hero = run.hero->GetTransform().Position();
  tl::Quat rotation;
  for (int i = 0; i < 20; ++i) {
    Vec3 point = run.waves->GetSpawnPosition(rotation);
    EXPECT_NEAR(point.y, 0, 1e-4f);
    Vec3 facing = rotation * Vec3::Forward();
    Vec3 toHero = (hero - point).Normalized();
    EXPECT_NEAR(Vec3::Dot(facing, toHero), 1, 1e-4f);
  }
}

// Ground only north of the hero; south of him either "Outside Level" ground or nothing at all.
// Points over the south are drawn again, so every spawn lands north.
TEST(SpawnPositionTest, RejectsPointsOverOutsideGroundOrOverNothing) {
  for (const char* south : {"Outside Level", ""}) {
    WaveTestWorld world;
    world.AddGround({0, 0, 50}, {200, 1, 100});
    if (*south) world.AddGround({0, 0, -50}, {200, 1, 100}, south);
    WaveManager* waves = world.AddWaves("{}");
    std::vector<Vec3> points = SamplePoints(*waves);
    for (Vec3 p : points) ASSERT_GT(p.z, 0) << "south is " << (*south ? south : "nothing");
    EXPECT_GT(ShareAround(*world.camera, points, 90, 45), 0.25f);
    EXPECT_FALSE(world.log.Contains("Breaker is active"));
  }
}

TEST(SpawnPositionTest, WithNoGroundToStandOnItGivesTheOriginAndSaysSo) {
  for (bool outsideEverywhere : {false, true}) {
    WaveTestWorld world;
    if (outsideEverywhere) world.AddGround({}, {200, 1, 200}, "Outside Level");
    WaveManager* waves = world.AddWaves("{}");
    tl::Quat rotation = tl::Quat::Euler(0, 90, 0);
    EXPECT_EQ(waves->GetSpawnPosition(rotation), Vec3::Zero());
    EXPECT_EQ(rotation, tl::Quat::Identity());
    EXPECT_EQ(world.log.Count(tl::LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("Breaker is active"));
  }
}

// The project's arenas under the game scene's camera: around the hero point, and in a corner
// where the screen reaches past the arena's edge, every spawn lies just beyond the screen edge
// on the arena's own ground.
TEST(SpawnPositionTest, EveryArenaOffersSpawnPointsJustBeyondTheScreen) {
  for (int storedLevel : {0, 1, 2}) {
    GameScene scene(storedLevel);
    WaveManager* waves = WaveManager::Instance();
    ASSERT_NE(waves, nullptr) << "arena " << storedLevel + 1;
    std::vector<LevelSettings*> levels = scene.ctx.engine().FindObjectsOfType<LevelSettings>(false);
    ASSERT_EQ(levels.size(), 1u);
    tl::Transform* groundObject = levels[0]->GetTransform().Find("Ground");
    auto* ground = groundObject->GetObject().GetComponent<tl::BoxCollider>();
    Vec3 centre = groundObject->Position();
    float halfX = ground->Size().x / 2, halfZ = ground->Size().z / 2;
    Hero* hero = Hero::Instance.Get();
    tl::Camera* camera = tl::Camera::Main();
    ASSERT_NE(camera, nullptr);

    for (Vec3 at : {hero->Position(), centre + Vec3{halfX - 4, 0, halfZ - 4},
                    centre + Vec3{4 - halfX, 0, 4 - halfZ}}) {
      hero->SetDataFromSaveData(at, hero->CurrentHP());
      scene.ctx.Step();
      for (Vec3 p : SamplePoints(*waves, 100)) {
        EXPECT_FALSE(Inside(*camera, p)) << "arena " << storedLevel + 1;
        BorderAngle(*camera, p, waves->OffsetScreenSpawn());
        EXPECT_LT(std::fabs(p.x - centre.x), halfX);
        EXPECT_LT(std::fabs(p.z - centre.z), halfZ);
      }
    }
    EXPECT_FALSE(scene.log.Contains("Breaker is active")) << "arena " << storedLevel + 1;
  }
}

// The benchmarks' arena: a thousand enemies, none held back by the cap, one spawn a frame, every
// one on the arena's ground beyond the screen.
TEST(SpawnPositionTest, TheStressArenaLetsItsWholeWaveOut) {
  WaveTestWorld world;
  tl::SceneObject* level = tl::Instantiate(tl::TemplateRef("Prefabs/Levels/Stress Arena"));
  ASSERT_NE(level, nullptr);
  world.ctx.Step();
  WaveManager* waves = level->GetComponentInChildren<WaveManager>();
  ASSERT_NE(waves, nullptr);
  EXPECT_EQ(waves->TotalEnemies(), 1000);
  int spawned = 0;
  tl::Connection count = waves->OnEnemySpawn.Subscribe([&](Enemy* enemy) {
    ++spawned;
    EXPECT_FALSE(Inside(*world.camera, enemy->GetTransform().Position()));
  });
  world.game->StartGame();
  world.ctx.Step(120);
  EXPECT_EQ(spawned, 120);
  EXPECT_EQ(waves->AliveEnemies(), 120);
  EXPECT_EQ(world.log.Count(tl::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game::test
