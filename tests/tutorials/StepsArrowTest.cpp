#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateOf.inl"
#include "platform/render/SpriteRenderer.h"
#include "support/GameTestContext.h"
#include "tutorials/StepsArrow.h"

namespace game::test {
namespace {

// The real trail template between two markers on the ground.
class StepsArrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arrow = tl::Instantiate(tl::TemplateOf<StepsArrow>("Prefabs/Tutorials/Steps Arrow"),
                            tl::Vec3{}, tl::Quat::Identity());
    ASSERT_NE(arrow, nullptr);
    origin = tl::SceneObject::Create("Origin");
    target = tl::SceneObject::Create("Target");
    ctx.Step();
  }
  // Origin `length` metres from the target along +X, shown, laid out by a physics step.
  void Trail(float length) {
    target->GetTransform().SetPosition({2, 0, 5});
    origin->GetTransform().SetPosition({2 + length, 0, 5});
    if (!arrow->GetObject().ActiveInHierarchy() || arrow->Target() != target)
      arrow->Show(origin, target);
    ctx.Step(2);
  }
  // Frame numbers at which the step nearest the origin is fully lit, over `seconds`.
  std::vector<int> PeaksOfLastStep(float seconds) {
    std::vector<int> peaks;
    bool lit = false;
    int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
      ctx.Step();
      bool now = arrow->ActiveSteps().back()->color.a >= 0.999f;
      if (now && !lit) peaks.push_back(f);
      lit = now;
    }
    return peaks;
  }

  tl::test::GameTestContext ctx;
  StepsArrow* arrow = nullptr;
  tl::SceneObject* origin = nullptr;
  tl::SceneObject* target = nullptr;
};

TEST_F(StepsArrowTest, StepsRunFromTheTargetToTheOriginAlternatelyLeftAndRightLyingFlat) {
  Trail(4.5f);
  std::vector<tl::SpriteRenderer*> steps = arrow->ActiveSteps();
  ASSERT_EQ(steps.size(), 5u) << "ceil(4.5 / 1)";
  const tl::Vec3 away{1, 0, 0};     // from the target towards the origin
  const tl::Vec3 right{0, 0, -1};   // `away` turned a quarter clockwise seen from above
  for (size_t i = 0; i < steps.size(); ++i) {
    const tl::Transform& t = steps[i]->GetTransform();
    float side = i % 2 == 1 ? 0.3f : -0.3f;
    tl::Vec3 expected = tl::Vec3{2, 0.2f, 5} + away * static_cast<float>(i) + right * side;
    EXPECT_LT(tl::Vec3::Distance(t.Position(), expected), 1e-4f) << "step " << i;
    EXPECT_LT(tl::Vec3::Distance(t.Rotation() * tl::Vec3::Up(), -away), 1e-4f)
        << "the toe points the way to the target, step " << i;
    EXPECT_LT(tl::Vec3::Distance(t.Rotation() * tl::Vec3::Forward(), -tl::Vec3::Up()), 1e-4f)
        << "the face shows upwards, step " << i;
    EXPECT_EQ(steps[i]->flipX, i % 2 == 0) << "even steps are the mirrored foot, step " << i;
  }
}

// Steps are copied only while the trail is longer than ever before; shorter trails hide the
// spare ones, and a trail that shrank to nothing grows again from a hidden step.
TEST_F(StepsArrowTest, ATrailKeepsItsSpareStepsHiddenAndGrowsBackFromThem) {
  struct Case {
    float length;
    size_t active, hidden, children;
  };
  for (const Case& c : {Case{7.2f, 8, 0, 8}, Case{2.5f, 3, 5, 8}, Case{0, 0, 8, 8},
                        Case{5, 5, 3, 8}, Case{10, 10, 0, 10}}) {
    Trail(c.length);
    EXPECT_EQ(arrow->ActiveSteps().size(), c.active) << c.length;
    EXPECT_EQ(static_cast<size_t>(arrow->HiddenStepCount()), c.hidden) << c.length;
    EXPECT_EQ(arrow->GetObject().Children().size(), c.children) << c.length;
    for (tl::SpriteRenderer* step : arrow->ActiveSteps())
      EXPECT_TRUE(step->GetObject().ActiveInHierarchy()) << c.length;
  }
}

// One step lights every 0.05 s from the origin's end; runs of fewer than 12 steps rest 0.6 s.
TEST_F(StepsArrowTest, TheLightRestsBetweenRunsOnlyOnShortTrails) {
  struct Case {
    float length;
    int framesPerRun;
  };
  for (const Case& c : {Case{4.5f, 5 * 3 + 36}, Case{11.5f, 12 * 3}}) {
    arrow->Hide();
    Trail(c.length);
    std::vector<int> peaks = PeaksOfLastStep(5);
    ASSERT_GE(peaks.size(), 3u) << c.length;
    for (size_t i = 1; i < peaks.size(); ++i)
      EXPECT_NEAR(peaks[i] - peaks[i - 1], c.framesPerRun, 1) << c.length << " run " << i;
  }
}

TEST_F(StepsArrowTest, HidingEndsTheLightAndShowingDimsEveryStepAgain) {
  Trail(6);
  ctx.Step(20);
  arrow->Hide();
  EXPECT_FALSE(arrow->GetObject().ActiveInHierarchy());
  arrow->Show(origin, target);
  for (tl::SpriteRenderer* step : arrow->ActiveSteps())
    EXPECT_NEAR(step->color.a, 0.1f, 1e-4f) << "dim at once";
  EXPECT_EQ(arrow->Origin(), origin);
  EXPECT_EQ(arrow->Target(), target);
}

}  // namespace
}  // namespace game::test
