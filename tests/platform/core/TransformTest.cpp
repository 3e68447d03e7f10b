// World placement is worked out when read: whatever changed up the chain, a read sees it, and a
// version moves exactly when the world placement may have changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// Uses only the stored local values, so the expected result does not lean on the world matrices
// under test.
Mat4 LocalMatrix(const Transform& t) {
  return Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
}

// The world matrix as the chain of local placements says it must be.
Mat4 Expected(const Transform& t) {
  // Recurses to the root and multiplies on the way back, which for the leaf gives top * middle *
  // leaf.
  return t.Parent() ? Expected(*t.Parent()) * LocalMatrix(t) : LocalMatrix(t);
}

void ExpectNear(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.m[c][r], b.m[c][r], 1e-5f) << c << "," << r;
}

class TransformTest : public ::testing::Test {
 public:
  // Builds the chain top, middle, leaf, with other as a separate root. The leaf starts at about
  // (2, 2, 4.73): top's (1, 2, 3) plus 2 units along a Z axis turned by 30 degrees.
  void SetUp() override {
    top_ = &SceneObject::Create("Top")->GetTransform();
    middle_ = &SceneObject::Create("Middle")->GetTransform();
    leaf_ = &SceneObject::Create("Leaf")->GetTransform();
    other_ = &SceneObject::Create("Other")->GetTransform();
    // With false the local values are kept, so the placements set below are relative to the
    // parent.
    middle_->SetParent(top_, false);
    leaf_->SetParent(middle_, false);
    top_->SetLocalPosition({1, 2, 3});
    middle_->SetLocalEulerAngles({0, 30, 0});
    leaf_->SetLocalPosition({0, 0, 2});
    other_->SetLocalPosition({-4, 0, 0});
  }

  test::EngineTestContext ctx_;
  Transform *top_ = nullptr, *middle_ = nullptr, *leaf_ = nullptr, *other_ = nullptr;
};

TEST_F(TransformTest, AReadSeesEveryChangeUpTheChainAndOnlyThoseMoveTheVersion) {
  struct Case {
    const char* name;
    std::function<void(TransformTest&)> change;
    bool moves;
  };
  // Scaling top by 2 along x above a turned middle skews the leaf's axes, which is why complete
  // matrices are compared. The last two cases must leave the version alone: one sets an equal
  // value, the other touches an object outside the chain.
  const Case cases[] = {
      {"top moved", [](TransformTest& t) { t.top_->SetLocalPosition({5, 0, 0}); }, true},
      {"middle turned", [](TransformTest& t) { t.middle_->SetLocalEulerAngles({0, 90, 0}); },
       true},
      {"top scaled", [](TransformTest& t) { t.top_->SetLocalScale({2, 1, 1}); }, true},
      {"leaf moved to another parent",
       [](TransformTest& t) { t.leaf_->SetParent(t.other_, false); }, true},
      {"leaf made a root", [](TransformTest& t) { t.leaf_->SetParent(nullptr, false); }, true},
      {"middle set to what it was",
       [](TransformTest& t) { t.middle_->SetLocalEulerAngles({0, 30, 0}); }, false},
      {"an unrelated object moved", [](TransformTest& t) { t.other_->SetLocalPosition({}); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes a fresh set of objects for each case, so that a changed parent or scale does not reach
    // the next one.
    SetUp();
    // Read once so that the cached values are those of before the change.
    uint32_t before = leaf_->Version();
    ExpectNear(leaf_->LocalToWorld(), Expected(*leaf_));
    c.change(*this);
    ExpectNear(leaf_->LocalToWorld(), Expected(*leaf_));
    // The inverse has to follow the change as well; a stale one would not cancel the new matrix.
    ExpectNear(leaf_->WorldToLocal() * leaf_->LocalToWorld(), Mat4::Identity());
    EXPECT_EQ(leaf_->Version() != before, c.moves);
    EXPECT_EQ(leaf_->Version(), leaf_->Version()) << "reading again changes nothing";
  }
}

TEST_F(TransformTest, WorldValuesFollowAParentChangedBetweenReadsOfTheChild) {
  Vec3 first = leaf_->Position();
  // Both ancestors change with no read in between, so the next read must pick up the two changes
  // together.
  top_->SetLocalPosition({0, 0, 0});
  middle_->SetLocalPosition({0, 1, 0});
  Vec3 second = leaf_->Position();
  EXPECT_NE(first, second);
  ExpectNear(leaf_->LocalToWorld(), Expected(*leaf_));
  // The leaf sits 2 units from middle in local space, and without any scale in the chain, turning
  // and moving keep that distance.
  EXPECT_NEAR(Vec3::Distance(second, middle_->Position()), 2, 1e-5f);
}

}  // namespace
}  // namespace tl
