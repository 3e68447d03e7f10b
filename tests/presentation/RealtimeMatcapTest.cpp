/*
 * Checks a camera rig that renders a texture of its own and feeds it to materials. The same scene
 * runs in two modes: in one the matcap camera goes on drawing and its container turns with the
 * main camera, in the other the camera is switched off after its first picture and the container
 * stays put.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/RenderTexture.h"
#include "presentation/RealtimeMatcap.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

using tl::Quat;

TEST(RealtimeMatcapTest, FeedsItsMaterialsAndEitherFollowsTheCameraOrFreezesAfterTheFirstFrame) {
  for (bool everyFrame : {true, false}) {
    SCOPED_TRACE(everyFrame ? "every frame" : "once");
    tl::test::GameTestContext ctx;
    auto* real = tl::SceneObject::Create("Main Camera")->AddComponent<tl::Camera>();
    real->isMain = true;
    real->GetTransform().SetEulerAngles({50, 0, 0});
    tl::SceneObject* container = tl::SceneObject::Create("Container");
    container->GetTransform().SetPosition({0, -500, 0});
    auto* eye = tl::SceneObject::Create("Matcap Camera", container)->AddComponent<tl::Camera>();
    auto skin = std::make_shared<tl::Material>();
    auto* rig = tl::SceneObject::Create("Rig")->AddComponent<RealtimeMatcap>();
    rig->matcapCameraContainer = container;
    rig->matcapCamera = eye;
    rig->updateEveryFrame = everyFrame;
    rig->materials = {tl::AssetRef<tl::Material>("Materials/Test Skin", skin)};
    ctx.Step();

    ASSERT_NE(rig->Texture(), nullptr);
    EXPECT_EQ(skin->GetTexture("_MatcapTex"), rig->Texture());
    EXPECT_GT(skin->GetFloat("_Matcap"), 0.0f);
    EXPECT_EQ(eye->target.id, rig->Texture()->Id());
    // Two more frames leave time for the single picture to be drawn before the camera is expected
    // to be off.
    ctx.Step(2);
    EXPECT_EQ(eye->Enabled(), everyFrame) << "a frozen matcap is not drawn again";

    // Turned only after the frozen rig has stopped, and by far more than the 10 degrees checked
    // below.
    real->GetTransform().SetEulerAngles({30, 45, 0});
    ctx.Step();
    float turn = Quat::Angle(container->GetTransform().Rotation(), real->GetTransform().Rotation());
    if (everyFrame) EXPECT_LT(turn, 0.01f) << "the light follows the camera";
    else EXPECT_GT(turn, 10.0f) << "the container keeps its placement";
  }
}

}  // namespace
}  // namespace game
