// Animation types in object templates: an animator with its controller asset, a curve a
// designer set, and a solver whose bone references point into each instance.
#include <gtest/gtest.h>

#include "platform/anim/AimSolver.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// Stands in for a game component: it carries a curve as template data and counts the calls that
// reach Wave. Nothing here calls Wave directly, so the count comes from clip events.
class CurveHolder : public Behaviour {
 public:
  static void Describe(Fields<CurveHolder>& f) {
    f.Field("curve", &CurveHolder::curve).Method("Wave", &CurveHolder::Wave);
  }
  void Wave() { ++waves; }

  AnimationCurve curve;
  int waves = 0;
};

class AnimationData : public ::testing::Test {
 protected:
  // Types are registered before any template is loaded, and the system is installed before any
  // animator exists to need it.
  void SetUp() override {
    RegisterAnimationTypes();
    Types::Component<CurveHolder>("AnimTestCurveHolder");
    Resources::SetAssetsDir(TL_FIXTURES_DIR "/../platform/anim/data");
    ctx.engine().AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
  }
  test::EngineTestContext ctx;
};

TEST_F(AnimationData, TemplatesCarryAnimatorsCurvesAndSolvers) {
  LoadReport report;
  SceneObject* templ = Resources::LoadTemplate("Prefabs/Waver", report);
  ASSERT_TRUE(templ);
  ASSERT_TRUE(report.Ok()) << report.Problems().front().ToString();
  // Two instances are made so that state shared between them would show.
  SceneObject* a = Instantiate(*templ);
  SceneObject* b = Instantiate(*templ);

  const AnimationCurve& curve = a->GetComponent<CurveHolder>()->curve;
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.postWrap, CurveWrap::Loop);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 0.75f);

  Transform& arm = a->FindChild("Body/Arm")->GetTransform();
  ctx.Simulate(0.25f);
  EXPECT_NEAR(Quat::Angle(arm.LocalRotation(), Quat::Identity()), 45.0f, 2.0f);
  ctx.Simulate(0.75f);
  // A full second has now been simulated, and each instance must have received its own single
  // call.
  EXPECT_EQ(a->GetComponent<CurveHolder>()->waves, 1);
  EXPECT_EQ(b->GetComponent<CurveHolder>()->waves, 1);

  auto* aim = b->GetComponent<AimSolver>();
  // The reference stored in the template must point at this instance's arm, not at the template's
  // or the other instance's.
  EXPECT_EQ(aim->bones[1].Get(), b->FindChild("Body/Arm"));
  // The target lies 10 units along x from the root, so the solved hand must face +x. Only b is
  // solved: its body turns while a's stays at identity, which shows that the solver's bones are
  // not shared.
  aim->targetPosition = b->GetTransform().Position() + Vec3{10, 0, 0};
  aim->Solve();
  EXPECT_NEAR(b->FindChild("Body/Arm/Hand")->GetTransform().Forward().x, 1.0f, 1e-3f);
  EXPECT_EQ(a->FindChild("Body")->GetTransform().LocalRotation(), Quat::Identity());
  EXPECT_NE(b->FindChild("Body")->GetTransform().LocalRotation(), Quat::Identity());
}

}  // namespace
}  // namespace tl
