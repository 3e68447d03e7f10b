/*
 * Samples a floating object frame by frame and checks its bobbing, its spin and how it stops.
 * Positions are compared in the parent's space, while the spin is compared in world space. The
 * parent is moved, and in the second test also tilted, so that mixing up the two spaces would
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pickups/Floater.h"
#include "platform/core/SceneObject.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

using tl::Vec3;

// Picks the coordinate that moves, so one set of checks serves all three directions.
float On(Vec3 v, Floater::Direction d) {
  return d == Floater::Direction::X ? v.x : d == Floater::Direction::Y ? v.y : v.z;
}

class FloaterTest : public ::testing::Test {
 protected:
  // A floater on a child of a moved parent, so that local and world values differ.
  Floater* Make(Floater::Direction direction, Vec3 local) {
    tl::SceneObject* parent = tl::SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({5, 5, 5});
    tl::SceneObject* visual = tl::SceneObject::Create("Visual", parent);
    visual->GetTransform().SetLocalPosition(local);
    auto* f = visual->AddComponent<Floater>();
    f->direction = direction;
    f->amplitude = 0.5f;
    f->frequency = 1;
    f->Animate = true;
    return f;
  }

  tl::test::GameTestContext ctx;
};

TEST_F(FloaterTest, BobsAlongItsLocalAxisByTheAmplitudeWithAPeriodOfTwoOverFrequency) {
  const Vec3 start{0.2f, 0.4f, -0.3f};
  for (auto d : {Floater::Direction::X, Floater::Direction::Y, Floater::Direction::Z}) {
    Floater* f = Make(d, start);
    tl::Transform& t = f->GetTransform();
    std::vector<Vec3> samples;
    // Four seconds at 60 frames a second, thus two full periods. The checks below read up to index
    // 100 + 120 = 220, which needs this many samples.
    for (int i = 0; i < 240; ++i) {
      ctx.Step();
      samples.push_back(t.LocalPosition());
    }
    float low = On(start, d), high = low;
    for (Vec3 s : samples) {
      low = std::min(low, On(s, d));
      high = std::max(high, On(s, d));
      // The other two coordinates keep their values.
      EXPECT_NEAR(s.x + s.y + s.z - On(s, d), start.x + start.y + start.z - On(start, d), 1e-4f);
    }
    EXPECT_NEAR(low, On(start, d) - 0.5f, 0.01f);
    EXPECT_NEAR(high, On(start, d) + 0.5f, 0.01f);
    // Two seconds (120 frames) bring it back; one second mirrors it about the start.
    for (int i : {7, 31, 60, 100}) {
      // At this amplitude the fastest movement is about 0.5 * pi / 60 = 0.026 m a frame, so the
      // tolerance of 0.04 allows for a shift of one frame.
      float now = On(samples[i], d) - On(start, d);
      EXPECT_NEAR(On(samples[i + 120], d) - On(start, d), now, 0.04f);
      EXPECT_NEAR(On(samples[i + 60], d) - On(start, d), -now, 0.04f);
    }
    // The floater sits on the child, so the parent is destroyed to remove both before the next
    // direction is tried.
    tl::Destroy(&f->GetObject().GetTransform().Parent()->GetObject());
    ctx.Step();
  }
}

TEST_F(FloaterTest, SpinsAboutWorldUpAndDisableWithResetPutsItBack) {
  Floater* f = Make(Floater::Direction::Y, {0, 1, 0});
  // The tilt makes the parent's up differ from world up, which tells a spin about one from a spin
  // about the other. It must be set before the starting rotations are read.
  f->GetObject().GetTransform().Parent()->SetEulerAngles({0, 0, 30});
  f->rotate = true;
  f->degreesPerSecond = 90;
  tl::Transform& t = f->GetTransform();
  tl::Quat startLocal = t.LocalRotation();
  tl::Quat startWorld = t.Rotation();
  ctx.Simulate(1);
  // Multiplying from the left applies the quarter turn in world space, on top of the starting
  // rotation.
  tl::Quat turned = tl::Quat::AngleAxis(90, Vec3::Up()) * startWorld;
  // A quaternion and its negative are the same rotation, hence the absolute value; 1 means equal,
  // and 0.999 allows about 5 degrees.
  EXPECT_GT(std::abs(tl::Quat::Dot(t.Rotation(), turned)), 0.999f);

  f->Disable(true);
  EXPECT_FALSE(f->Enabled());
  EXPECT_NEAR(Vec3::Distance(t.LocalPosition(), {0, 1, 0}), 0, 1e-5f);
  EXPECT_GT(std::abs(tl::Quat::Dot(t.LocalRotation(), startLocal)), 0.99999f);
  ctx.Simulate(0.5f);
  EXPECT_NEAR(Vec3::Distance(t.LocalPosition(), {0, 1, 0}), 0, 1e-5f) << "still while disabled";

  f->SetEnabled(true);
  ctx.Simulate(0.3f);
  EXPECT_GT(Vec3::Distance(t.LocalPosition(), {0, 1, 0}), 0.05f) << "enabling resumes";

  Vec3 here = t.LocalPosition();
  f->Disable(false);
  EXPECT_NEAR(Vec3::Distance(t.LocalPosition(), here), 0, 1e-6f) << "no reset asked";
}

}  // namespace
}  // namespace game::test
