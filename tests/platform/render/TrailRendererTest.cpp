/*
 * Drives a TrailRenderer through an engine test context and checks which points it keeps, where
 * ribbons break, and how width and colour change with age. The fixture moves the object and then
 * steps the engine, so each step sees a fresh position. Point counts depend on the step length of
 * 1/60 s and the fixture's lifetime of 0.5 s.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

class TrailRendererTest : public ::testing::Test {
 protected:
  TrailRendererTest() {
    trail = SceneObject::Create("Blade")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
  }
  // Moves the object `step` units along +X every frame.
  void Sweep(int frames, float step = 0.2f) {
    for (int i = 0; i < frames; ++i) {
      trail->GetTransform().Translate({step, 0, 0}, Space::World);
      ctx.Step();
    }
  }

  test::EngineTestContext ctx;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsAreDroppedOnceOlderThanItsTime) {
  Sweep(12);  // 0.2 s
  EXPECT_EQ(trail->Points().size(), 12u);
  Sweep(30);  // 0.7 s in all: points laid in the first 0.2 s are gone
  // 0.5 s at 60 steps per second leaves room for 30 points, so 12 of the 42 have expired.
  ASSERT_EQ(trail->Points().size(), 30u);
  for (const TrailPoint& p : trail->Points()) EXPECT_LT(trail->AgeOf(p), trail->time);
  EXPECT_NEAR(trail->Points().back().position.x, 42 * 0.2f, 1e-3f);
  EXPECT_EQ(trail->HeadPosition(), trail->GetTransform().Position());
}

TEST_F(TrailRendererTest, NoPointCloserThanTheMinimumVertexDistance) {
  Sweep(20, 0.03f);
  // Three steps cover 0.09, below the minimum of 0.1, and the fourth reaches 0.12, so 20 frames
  // give 5 points.
  EXPECT_EQ(trail->Points().size(), 5u) << "one point every 4 frames of 0.03";
}

TEST_F(TrailRendererTest, NotEmittingAddsNoPointsAndTheRestFadeOut) {
  Sweep(10);
  trail->emitting = false;
  EXPECT_FALSE(trail->HasHead());
  Sweep(10);
  // The oldest point is about 20 frames (0.33 s) old here; 30 frames later even the youngest is
  // past 0.5 s.
  EXPECT_EQ(trail->Points().size(), 10u);
  Sweep(30);
  EXPECT_TRUE(trail->Points().empty());

  trail->emitting = true;
  Sweep(3);
  ASSERT_EQ(trail->Points().size(), 3u);
  EXPECT_FALSE(trail->Points()[0].joined) << "no ribbon across the gap";
  EXPECT_TRUE(trail->Points()[1].joined);
}

TEST_F(TrailRendererTest, ResumingWhileOldPointsLiveStartsANewPiece) {
  Sweep(5);
  trail->emitting = false;
  Sweep(5);
  trail->emitting = true;
  Sweep(2);
  ASSERT_EQ(trail->Points().size(), 7u);
  // Points 0 to 4 predate the pause, so index 5 is the first one laid after it and must not
  // connect back.
  EXPECT_FALSE(trail->Points()[5].joined);
  EXPECT_TRUE(trail->Points()[6].joined);
}

TEST_F(TrailRendererTest, WidthAndColourRunFromHeadToTail) {
  trail->startWidth = 1;
  trail->endWidth = 0.2f;
  trail->colorGradient = {{0, Color::White()}, {1, Color{1, 0, 0, 0}}};
  EXPECT_FLOAT_EQ(trail->WidthAt(0), 1);
  // Age 0.25 is half of the 0.5 s lifetime: 1 + (0.2 - 1) * 0.5 = 0.6. An age past the lifetime,
  // such as 5, stays at the end width.
  EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.6f);
  EXPECT_FLOAT_EQ(trail->WidthAt(5), 0.2f);
  EXPECT_FLOAT_EQ(trail->ColorAt(0.25f).g, 0.5f);
  EXPECT_FLOAT_EQ(trail->ColorAt(0.25f).a, 0.5f);
}

TEST_F(TrailRendererTest, ClearAndReEnablingForgetThePoints) {
  Sweep(5);
  trail->Clear();
  EXPECT_TRUE(trail->Points().empty());
  Sweep(5);
  trail->GetObject().SetActive(false);
  trail->GetTransform().SetPosition({100, 0, 0});
  trail->GetObject().SetActive(true);
  EXPECT_TRUE(trail->Points().empty()) << "no streak from where it was hidden";
}

}  // namespace
}  // namespace tl
