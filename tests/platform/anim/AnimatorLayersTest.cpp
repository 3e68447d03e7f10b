// Layers over the base: their weight, their mask of bones, and the channels they leave alone.
#include <gtest/gtest.h>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/AnimatorPlayer.h"

namespace tl {
namespace {

using test::BoneX;

constexpr float kLayerTol = 1e-4f;

// A looping clip that holds four bones at one x value. The x read from a bone then tells which
// clip reached it, and by how much.
std::shared_ptr<AnimationClip> Body(std::string name, float x) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = 1;
  clip->loop = true;
  for (const char* path : {"Hips", "Hips/Spine", "Hips/Spine/Arm", "Hips/Leg"}) {
    clip->tracks.push_back(BoneTrack{.path = path, .position = {{0, {x, 0, 0}}}});
  }
  return clip;
}

class AnimatorLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Walk puts the bones at 0 and Shoot puts them at 1, so a blended x is the same number as the
    // layer weight.
    shelf.Add(Body("Walk", 0));
    shelf.Add(Body("Shoot", 1));
    auto twist = std::make_shared<AnimationClip>();
    twist->name = "Twist";
    twist->length = 1;
    // Twist has a rotation key and no position key, which the channel test relies on.
    twist->tracks.push_back(
        BoneTrack{.path = "Hips/Spine", .rotation = {{0, Quat::AngleAxis(90, Vec3::Up())}}});
    shelf.Add(twist);
    // Built after the clips are on the shelf, since the states name them. Empty comes first in the
    // upper layer and has no clip, so that layer starts out adding nothing.
    player = std::make_unique<AnimatorPlayer>(shelf.Controller(R"({
      "parameters": [{"name": "twist", "type": "trigger"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]},
        {"name": "Upper", "weight": 0.5, "mask": ["Hips/Spine"], "states": [
          {"name": "Empty", "transitions": [
            {"to": "Shoot", "duration": 0, "conditions": [{"parameter": "twist"}]}]},
          {"name": "Shoot", "clip": "Shoot"},
          {"name": "Twist", "clip": "Twist"}]}]})"));
  }

  test::ClipShelf shelf;
  std::unique_ptr<AnimatorPlayer> player;
};

TEST_F(AnimatorLayers, AnEmptyStateLetsTheBaseShowThrough) {
  player->Advance(0.1f);
  EXPECT_EQ(player->CurrentStateName(1), "Empty");
  EXPECT_NEAR(BoneX(*player, "Hips/Spine"), 0.0f, kLayerTol);
}

TEST_F(AnimatorLayers, ALayerBlendsByItsWeightWithinItsMask) {
  int upper = player->FindLayer("Upper");
  ASSERT_EQ(upper, 1);
  player->Play("Shoot", upper);
  struct Case {
    float weight;
    float spine;
  };
  // At weight 0.5 the spine is 0 * 0.5 + 1 * 0.5 = 0.5. The weight of 2 comes last on purpose: it
  // must act as 1, and the check after the loop reads it back.
  for (Case c : {Case{0.5f, 0.5f}, Case{1, 1}, Case{0, 0}, Case{2, 1}}) {
    player->SetLayerWeight(upper, c.weight);
    player->Advance(0.1f);
    EXPECT_NEAR(BoneX(*player, "Hips/Spine"), c.spine, kLayerTol) << "weight " << c.weight;
    EXPECT_NEAR(BoneX(*player, "Hips/Spine/Arm"), c.spine, kLayerTol);  // below the mask path
    EXPECT_NEAR(BoneX(*player, "Hips"), 0.0f, kLayerTol);               // outside the mask
    EXPECT_NEAR(BoneX(*player, "Hips/Leg"), 0.0f, kLayerTol);
  }
  EXPECT_EQ(player->LayerWeight(upper), 1.0f);  // clamped
}

TEST_F(AnimatorLayers, TheBaseLayerAlwaysPlaysInFull) {
  // Layer 0 has nothing beneath it to blend with, so a lower weight must be ignored.
  player->SetLayerWeight(0, 0.2f);
  EXPECT_EQ(player->LayerWeight(0), 1.0f);
}

TEST_F(AnimatorLayers, ALayerOverridesOnlyTheChannelsItAnimates) {
  player->Play("Twist", 1);
  // At full weight a channel the layer animates replaces the base completely. The rotation must
  // therefore be Twist's, while the position still comes from Walk.
  player->SetLayerWeight(1, 1);
  player->Advance(0.1f);
  const BoneTransform& spine =
      player->CurrentPose().bones[static_cast<size_t>(player->Controller().FindBone("Hips/Spine"))];
  EXPECT_NEAR(Quat::Angle(spine.rotation, Quat::AngleAxis(90, Vec3::Up())), 0.0f, 0.05f);
  EXPECT_NEAR(spine.position.x, 0.0f, kLayerTol);  // the base's position stays
}

}  // namespace
}  // namespace tl
