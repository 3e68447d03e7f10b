/*
 * Drives the hero's controller frame by frame and checks how he moves, picks targets, turns and
 * asks to fire. ControlledHero swaps the gun on the hero template for FakeShooter, spawns the hero
 * and counts target changes; a test then places enemies, calls Begin and advances with Frames.
 * Begin has to come before checks of movement or targets, because the hero stands still and makes
 * no search until the level runs. Shots are recorded with their frame number, which LevelFrameOf
 * turns into a frame of the level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/FakeEnemy.h"
#include "hero/HeroShooter.h"
#include "hero/HeroTestWorld.h"
#include "hero/IHeroShooter.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace game::test {
namespace {

using tl::Vec2;
using tl::Vec3;

// Records the controller's requests to fire, with the frame of each.
class FakeShooter : public tl::Behaviour, public IHeroShooter {
 public:
  void Shoot(EnemyBase& enemy) override {
    shots.push_back(&enemy);
    frames.push_back(tl::Time::FrameCount());
  }
  std::vector<EnemyBase*> shots;
  std::vector<uint64_t> frames;
};

// The hero from his template, with a shooter that only listens. One exists at a time.
struct ControlledHero {
  explicit ControlledHero(Vec3 at = {}, float headingDegrees = 0) {
    // The order matters: FakeShooter is registered as a component type before it is added, and the
    // template is changed before SpawnHero makes the hero from it, so he already has the listening
    // shooter when he appears.
    tl::Types::Component<FakeShooter>("FakeShooter");
    // The template's own gun makes way for a shooter that only listens.
    tl::SceneObject* templ = tl::Resources::LoadTemplate("Prefabs/Hero/Hero");
    tl::Engine::Current().DestroyImmediate(templ->GetComponent<HeroShooter>());
    templ->AddComponent<FakeShooter>();
    hero = world.SpawnHero(at, tl::Quat::Euler(0, headingDegrees, 0));
    controller = hero->GetObject().GetComponent<HeroController>();
    shooter = hero->GetObject().GetComponent<FakeShooter>();
    changes = controller->OnTargetChange.Subscribe([this] { ++targetChanges; });
  }
  // One frame in the menu, as the level waits for the first press, then the level begins;
  // its first frame makes the first target search.
  void Begin(float frame = tl::test::kTestFrame) {
    Frames(1, frame);
    world.BeginLevel();
    // Frames(1) below advances the count by one, so the level's first frame is the current count
    // plus 1. If the count stands at 1 here, levelFrame is 2 and LevelFrameOf(2) gives 1.
    levelFrame = tl::Time::FrameCount() + 1;
    Frames(1, frame);
  }
  // 1 for the level's first frame.
  int LevelFrameOf(uint64_t frame) const { return static_cast<int>(frame - levelFrame) + 1; }
  void Frames(int count, float frame = tl::test::kTestFrame) {
    for (int i = 0; i < count; ++i) world.ctx.engine().Frame(frame);
  }
  Vec3 At() const { return hero->GetTransform().Position(); }
  Vec3 Forward() const { return hero->GetTransform().Forward(); }
  int TargetChanges() const { return targetChanges; }

  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroController* controller = nullptr;
  FakeShooter* shooter = nullptr;
  int targetChanges = 0;
  uint64_t levelFrame = 0;
  tl::Connection changes;
};

TEST(HeroControllerTest, StandsStillUntilTheLevelBegins) {
  ControlledHero h;
  h.world.Stick({1, 0});
  h.Frames(20);
  EXPECT_EQ(h.At().x, 0);
  h.Begin();
  h.Frames(20);
  EXPECT_GT(h.At().x, 2);
}

TEST(HeroControllerTest, AHeroMadeWhileTheLevelRunsTakesPartAtOnce) {
  HeroTestWorld world;
  // The level starts before the hero exists, so he cannot rely on hearing it begin.
  world.BeginLevel();
  Hero* hero = world.SpawnHero();
  world.Stick({1, 0});
  world.ctx.Step(10);
  EXPECT_GT(hero->GetTransform().Position().x, 1);
}

TEST(HeroControllerTest, RunsAtFullSpeedHoweverFarTheStickIsPushed) {
  for (Vec2 stick : {Vec2{1, 0}, Vec2{0.3f, 0}, Vec2{0, -1}, Vec2{0.4f, 0.4f}}) {
    SCOPED_TRACE(testing::Message() << stick.x << ", " << stick.y);
    ControlledHero h;
    h.Begin();
    h.world.Stick(stick);
    h.Frames(2);  // the controller takes the joystick, then runs
    Vec3 from = h.At();
    h.Frames(30);
    Vec3 moved = h.At() - from;
    Vec3 expected = Vec3{stick.x, 0, stick.y}.Normalized() * 5;  // 10 m/s for half a second
    EXPECT_NEAR(moved.x, expected.x, 0.02f);
    EXPECT_NEAR(moved.z, expected.z, 0.02f);
    EXPECT_NEAR(moved.y, 0, 0.02f);
    EXPECT_LT(Vec3::Angle(h.Forward(), expected), 1) << "without a target he turns to the run";
  }
}

TEST(HeroControllerTest, MovesThroughTheCharacterControllerSoWallsStopHim) {
  ControlledHero h({0, 3, 0});
  tl::SceneObject* wall = tl::SceneObject::Create("Wall");
  wall->GetTransform().SetPosition({3, 3, 0});
  wall->AddComponent<tl::BoxCollider>()->SetSize({1, 6, 10});
  h.Begin();
  h.world.Stick({1, 0});
  h.Frames(90);
  // The wall is 1 wide about x = 3, so its near face lies at 2.5, and the hero's centre stops one
  // radius short of it.
  EXPECT_NEAR(h.At().x, 2.5f - h.hero->Controller()->Radius(), 0.05f);
  EXPECT_NEAR(h.At().y, 0, 0.05f) << "fell onto the ground and stays there";
  EXPECT_TRUE(h.hero->Controller()->IsGrounded());
}

TEST(HeroControllerTest, SearchesForATargetEveryHalfSecondAtAnyFrameRate) {
  for (auto [frame, frames] : {std::pair{1 / 60.0f, 30}, std::pair{1 / 30.0f, 15}}) {
    ControlledHero h;
    h.Begin(frame);
    // Spawned after Begin has made the level's first search, so it goes unnoticed until the next
    // one, 30 frames at 1/60 s or 15 at 1/30 s later.
    FakeEnemy* enemy = FakeEnemy::Spawn({0, 0, 5});
    h.Frames(frames - 1, frame);
    EXPECT_EQ(h.controller->Target(), nullptr) << "not searched again yet at " << frames;
    h.Frames(1, frame);
    EXPECT_EQ(h.controller->Target(), enemy) << "the search after " << frames << " frames";
    EXPECT_EQ(h.TargetChanges(), 1);
  }
}

TEST(HeroControllerTest, TakesTheNearestLivingEnemyStrictlyInsideTheRadius) {
  const float r = 11;  // the template's attack radius
  struct Case {
    std::vector<float> distances;
    int expected;  // index, -1 for none
  };
  // At the radius itself an enemy does not count; of {8, 3, 6} the one at 3 wins, and of {4, 4}
  // the first spawned keeps the tie.
  for (const Case& c : {Case{{r}, -1}, Case{{r - 0.01f}, 0}, Case{{8, 3, 6}, 1}, Case{{4, 4}, 0},
                        Case{{r + 1, 2}, 1}, Case{{}, -1}}) {
    ControlledHero h;
    std::vector<FakeEnemy*> enemies;
    for (size_t i = 0; i < c.distances.size(); ++i) {
      // Steps of 70 degrees keep the enemies apart in direction, so equal distances do not put
      // them in one place.
      float angle = static_cast<float>(i) * 70 * tl::kDeg2Rad;
      Vec3 at = Vec3{std::sin(angle), 0, std::cos(angle)} * c.distances[i] + h.At();
      enemies.push_back(FakeEnemy::Spawn(at));
    }
    h.Begin();
    EXPECT_EQ(h.controller->Target(), c.expected < 0 ? nullptr : enemies[size_t(c.expected)])
        << "case with " << c.distances.size() << " enemies, expected " << c.expected;
  }
}

TEST(HeroControllerTest, ADeadTargetIsReplacedInTheNextFrameAndLosingOneIsNoChange) {
  ControlledHero h;
  FakeEnemy* near = FakeEnemy::Spawn({0, 0, 3});
  FakeEnemy* far = FakeEnemy::Spawn({0, 0, 6});
  h.Begin();
  ASSERT_EQ(h.controller->Target(), near);
  near->Kill();
  h.Frames(1);
  EXPECT_EQ(h.controller->Target(), far);
  // One change for taking the near enemy, one for moving on to the far one.
  EXPECT_EQ(h.TargetChanges(), 2);
  far->Kill();
  h.Frames(1);
  EXPECT_EQ(h.controller->Target(), nullptr);
  EXPECT_EQ(h.TargetChanges(), 2) << "no event when the target is lost";
}

TEST(HeroControllerTest, TurnsToTheTargetAtItsSpeedAndAsksToFireOnceFacingIt) {
  // 240 degrees a second at 60 frames: 4 degrees a frame; a shot wants under 2 degrees.
  struct Case {
    float heading;
    int firstShotFrame;
  };
  // From 91 degrees, 22 frames of 4 leave 3, still too wide, and frame 23 closes it. From 45, ten
  // frames leave 5 and the eleventh leaves 1, which is under 2 and fires. From 3 the first frame's
  // turn is enough.
  for (Case c : {Case{3, 1}, Case{-3, 1}, Case{91, 23}, Case{-45, 11}}) {
    ControlledHero h({}, c.heading);
    FakeEnemy* enemy = FakeEnemy::Spawn({0, 0, 6});
    h.Begin();
    // Begin has already run level frame 1, so this ends two frames after the first shot, which
    // makes three requests.
    h.Frames(c.firstShotFrame + 1);
    ASSERT_FALSE(h.shooter->shots.empty()) << c.heading;
    EXPECT_EQ(h.LevelFrameOf(h.shooter->frames.front()), c.firstShotFrame) << c.heading;
    EXPECT_EQ(h.shooter->shots.front(), enemy);
    EXPECT_EQ(h.shooter->shots.size(), 3u) << "asked again every frame it faces the target";
    EXPECT_LT(Vec3::Angle(h.Forward(), {0, 0, 1}), 0.01f);
  }
}

TEST(HeroControllerTest, WithATargetHeFacesItWhileTheStickMovesHimSideways) {
  ControlledHero h;
  FakeEnemy::Spawn({0, 0, 8});
  h.Begin();
  h.world.Stick({1, 0});
  h.Frames(20);
  EXPECT_GT(h.At().x, 2);
  Vec3 toTarget = Vec3{0, 0, 8} - h.At();
  toTarget.y = 0;
  EXPECT_LT(Vec3::Angle(h.Forward(), toTarget), 2);
  EXPECT_FALSE(h.shooter->shots.empty());
}

TEST(HeroControllerTest, AHeldTargetIsShotAtUpToTheRadiusAndNotBeyond) {
  ControlledHero h;
  FakeEnemy* enemy = FakeEnemy::Spawn({0, 0, 5});
  h.Begin();
  ASSERT_EQ(h.controller->Target(), enemy);
  // Placed from where he stands, so the distance is exactly the attack radius of 11. A target
  // already held still counts there, whereas the search would not take it.
  enemy->GetTransform().SetPosition(h.At() + Vec3{0, 0, 11});
  size_t shots = h.shooter->shots.size();
  h.Frames(1);
  EXPECT_EQ(h.shooter->shots.size(), shots + 1) << "exactly at the radius";
  enemy->GetTransform().SetPosition(h.At() + Vec3{11.5f, 0, 0});
  // Seven level frames have passed by the end of this, well short of the 30 between searches, so
  // the target is out of range but still held.
  h.Frames(5);
  EXPECT_EQ(h.shooter->shots.size(), shots + 1);
  EXPECT_LT(Vec3::Angle(h.Forward(), {0, 0, 1}), 0.01f) << "keeps his heading";
  EXPECT_EQ(h.controller->Target(), enemy) << "until the next search drops it";
  h.Frames(30);
  EXPECT_EQ(h.controller->Target(), nullptr);
}

TEST(HeroControllerTest, StopsWhenTheHeroDies) {
  ControlledHero h;
  h.Begin();
  h.world.Stick({0, 1});
  h.Frames(5);
  h.hero->ApplyDamage(1000);
  // Taken right after the blow, with the stick still pushed: he may not move even in the next
  // frame.
  Vec3 at = h.At();
  h.Frames(10);
  EXPECT_EQ(h.At(), at);
}

}  // namespace
}  // namespace game::test
