#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/BlendTree.h"

namespace tl {
namespace {

constexpr float kBlendTol = 1e-4f;

// Locomotion: idle, forward, backward, left, right.
BlendTree Locomotion(bool withCentre = true) {
  BlendTree tree;
  tree.type = BlendType::Directional2D;
  if (withCentre) tree.children.push_back({0, {0, 0}});
  tree.children.push_back({1, {0, 1}});
  tree.children.push_back({2, {0, -1}});
  tree.children.push_back({3, {-1, 0}});
  tree.children.push_back({4, {1, 0}});
  tree.Prepare();
  return tree;
}

TEST(BlendTree2D, WeightsAtCentreEdgesAndDiagonals) {
  struct Case {
    Vec2 input;
    std::vector<float> expected;  // idle, forward, backward, left, right
  };
  const Case cases[] = {
      {{0, 0}, {1, 0, 0, 0, 0}},
      {{0, 1}, {0, 1, 0, 0, 0}},
      {{0, -1}, {0, 0, 1, 0, 0}},
      {{-1, 0}, {0, 0, 0, 1, 0}},
      {{1, 0}, {0, 0, 0, 0, 1}},
      {{0, 0.25f}, {0.75f, 0.25f, 0, 0, 0}},  // inside: the rest stays with idle
      {{1, 1}, {0, 0.5f, 0, 0, 0.5f}},        // corner of the stick's square
      {{-1, -1}, {0, 0, 0.5f, 0.5f, 0}},
      {{0.25f, 0.25f}, {0.5f, 0.25f, 0, 0, 0.25f}},
      {{1, 0.5f}, {0, 1 / 3.0f, 0, 0, 2 / 3.0f}},  // beyond the outer edge: by direction only
      {{0, 2}, {0, 1, 0, 0, 0}},                   // past an edge
  };
  BlendTree tree = Locomotion();
  std::vector<float> w;
  for (const Case& c : cases) {
    tree.Weights(c.input, w);
    ASSERT_EQ(w.size(), c.expected.size());
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_NEAR(w[i], c.expected[i], kBlendTol)
          << "input (" << c.input.x << ", " << c.input.y << ") motion " << i;
    }
  }
}

TEST(BlendTree2D, WithoutACentreMotionTheDirectionsShareEverything) {
  BlendTree tree = Locomotion(false);
  std::vector<float> w;
  tree.Weights({0.1f, 0.1f}, w);  // forward, backward, left, right
  EXPECT_NEAR(w[0], 0.5f, kBlendTol);
  EXPECT_NEAR(w[3], 0.5f, kBlendTol);
  tree.Weights({0, 0}, w);
  for (float v : w) EXPECT_NEAR(v, 0.25f, kBlendTol);
}

TEST(BlendTree2D, DirectionsMoreThanHalfATurnApartUseTheNearerOne) {
  BlendTree tree;
  tree.children = {{0, {0, 0}}, {1, {0, 1}}, {2, {1, 0}}};  // idle, forward, right
  tree.Prepare();
  std::vector<float> w;
  tree.Weights({-1, 1}, w);  // forward-left: forward is 45 degrees away, right 135
  EXPECT_NEAR(w[1], 1.0f, kBlendTol);
  tree.Weights({0.5f, -1}, w);  // back-right: right is nearer; its projection is half
  EXPECT_NEAR(w[2], 0.5f, kBlendTol);
  EXPECT_NEAR(w[0], 0.5f, kBlendTol);
  EXPECT_NEAR(w[1], 0.0f, kBlendTol);
}

TEST(BlendTree1D, LinearBetweenThresholdsAndHeldBeyond) {
  BlendTree tree;
  tree.type = BlendType::Linear1D;
  tree.children = {{0, {2, 0}}, {1, {0, 0}}, {2, {1, 0}}};  // out of order on purpose
  tree.Prepare();
  std::vector<float> w;
  tree.Weights({0.25f, 0}, w);
  EXPECT_NEAR(w[1], 0.75f, kBlendTol);
  EXPECT_NEAR(w[2], 0.25f, kBlendTol);
  tree.Weights({1.5f, 0}, w);
  EXPECT_NEAR(w[2], 0.5f, kBlendTol);
  EXPECT_NEAR(w[0], 0.5f, kBlendTol);
  tree.Weights({-3, 0}, w);
  EXPECT_NEAR(w[1], 1.0f, kBlendTol);
  tree.Weights({7, 0}, w);
  EXPECT_NEAR(w[0], 1.0f, kBlendTol);
}

}  // namespace
}  // namespace tl
