/*
 * Checks the nearest-element searches of Closer over markers placed on the x axis, where distances
 * can be read off the coordinates. The overloads take a distance limit, an output index or a
 * Closer::Count, and may answer with another component of the chosen object. Ties, empty input and
 * missing components are covered for several of them.
 */
#include <gtest/gtest.h>

#include "game/Closer.h"
#include "platform/core/Behaviour.h"
#include "support/EngineTestContext.h"

namespace game {
namespace {

class Marker : public tl::Behaviour {};
class Tag : public tl::Behaviour {};

class CloserTest : public ::testing::Test {
 protected:
  tl::test::EngineTestContext ctx;
  // The result keeps the order of the list, so m[i] stands at x = xs[i].
  std::vector<Marker*> At(std::initializer_list<float> xs) {
    std::vector<Marker*> out;
    for (float x : xs) {
      tl::SceneObject* o = tl::SceneObject::Create("M");
      o->GetTransform().SetPosition({x, 0, 0});
      out.push_back(o->AddComponent<Marker>());
    }
    return out;
  }
};

TEST_F(CloserTest, TiesGoToTheFirstAndTheLimitIsExclusive) {
  auto m = At({-3, 3, 5});
  EXPECT_EQ(Closer::GetClosest(m, {0, 0, 0}), m[0]);
  // Both nearest markers are exactly 3 away, so a limit of 3 shuts them out and 3.01 lets them in.
  EXPECT_EQ(Closer::GetClosest(m, {0, 0, 0}, 3.0f), nullptr);
  EXPECT_EQ(Closer::GetClosest(m, {0, 0, 0}, 3.01f), m[0]);
  EXPECT_EQ(Closer::GetClosest(std::vector<Marker*>{}, {0, 0, 0}), nullptr);
}

TEST_F(CloserTest, OtherComponentTypeVariantAnswersWithTheComponentOnTheObject) {
  auto m = At({4, 1});
  Tag* tag = m[1]->GetObject().AddComponent<Tag>();
  EXPECT_EQ((Closer::GetClosest<Tag>(m, {0, 0, 0})), tag);
  // From x = 4 the nearest marker is m[0]. The search does not go on to the tagged one farther
  // away.
  EXPECT_EQ((Closer::GetClosest<Tag>(m, {4, 0, 0})), nullptr) << "nearest has no Tag";
}

TEST_F(CloserTest, NearestPointTakesTheLowestIndexOfTies) {
  std::vector<tl::Vec3> pts{{2, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
  // Starts at an impossible index, so an output that was never written would show.
  int id = -1;
  tl::Vec3 p = Closer::GetClosest(pts, {0, 0, 0}, id);
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(p == pts[1]);
}

TEST_F(CloserTest, KNearestFillsSlotsThenReplacesTheFarthest) {
  auto m = At({5, 1, 4, 2, 3});
  // The slots fill with 5 and 1; 4 replaces 5, then 2 replaces 4, and 3 is no nearer than either.
  // The result is not sorted by distance.
  auto two = Closer::GetClosest(m, {0, 0, 0}, Closer::Count(2));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], m[3]) << "slot 0 ends with the element at distance 2";
  EXPECT_EQ(two[1], m[1]) << "slot 1 ends with the element at distance 1";
  EXPECT_EQ(Closer::GetClosest(m, {0, 0, 0}, Closer::Count(9)).size(), 5u);
  EXPECT_TRUE(Closer::GetClosest(std::vector<Marker*>{}, {0, 0, 0}, Closer::Count(2)).empty());
}

TEST_F(CloserTest, TypedKNearestKeepsTheSlotOfAChosenElementWithoutTheComponent) {
  auto m = At({5, 1, 4, 2, 3});
  Tag* nearest = m[1]->GetObject().AddComponent<Tag>();
  auto two = Closer::GetClosest<Tag>(m, {0, 0, 0}, Closer::Count(2));
  // Elements are chosen by distance before the component is looked up, so callers must expect null
  // entries.
  EXPECT_EQ(two, (std::vector<Tag*>{nullptr, nearest})) << "the element at distance 2 has no Tag";
}

// A whole number given as a limit stays a limit: only Closer::Count asks for k nearest.
TEST_F(CloserTest, AWholeNumberLimitIsADistanceNotACount) {
  auto m = At({-3, 3, 5});
  Marker* within = Closer::GetClosest(m, {0, 0, 0}, 4);
  EXPECT_EQ(within, m[0]);
  // From x = 10 the distances are 13, 7 and 5, all beyond the limit.
  EXPECT_EQ(Closer::GetClosest(m, {10, 0, 0}, 4), nullptr);
}

}  // namespace
}  // namespace game
