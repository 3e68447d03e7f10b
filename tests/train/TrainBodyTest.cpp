// The hero and the train's cars: they block him standing or rolling, the couplings included,
// and a car rolling into him sweeps him aside rather than pushing him along the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hero/HeroShooter.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "train/Train.h"
#include "train/TrainTestWorld.h"
#include "train/Wagon.h"

namespace game::test {
namespace {

struct BodyCase {
  const char* name;
  bool rolling;
  int car;         // the car the hero starts by
  tl::Vec3 start;  // from that car's centre, in the train's frame (x to the side, z ahead)
  tl::Vec2 stick;
  float sideAtEnd;  // his side of the track at the end: +1 right, -1 left
};

class TrainBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(TrainBodyTest, TheHeroNeverEntersTheTrainAndIsNeverCarriedAlongIt) {
  const BodyCase& c = GetParam();
  TrainTestWorld w(c.rolling ? 200 : 96);
  w.trainObject->GetTransform().SetPosition({0, 0, 40});
  w.Set("_resetPositionOnStart", false);
  w.Set("_moveSpeed", 5.0f);
  w.Start();
  w.BeginLevel();
  ASSERT_EQ(w.mover->IsMoving(), c.rolling);
  w.hero->GetObject().GetComponentInChildren<HeroShooter>()->SetEnabled(false);
  const tl::Vec3 start = w.train->Wagons()[c.car]->GetTransform().Position() + c.start;
  w.hero->SetDataFromSaveData(start, w.hero->CurrentHP());
  w.world.Stick(c.stick);
  std::vector<const tl::BoxCollider*> solids;
  for (tl::BoxCollider* box : w.trainObject->GetComponentsInChildren<tl::BoxCollider>())
    if (!box->IsTrigger()) solids.push_back(box);
  const float radius = 0.45f;
  float deepest = 0, lastStep = 0;
  tl::Vec3 previous = start;
  for (int frame = 0; frame < 180; ++frame) {
    w.world.ctx.Step();
    tl::Vec3 p = w.hero->GetTransform().Position();
    for (const tl::BoxCollider* box : solids) deepest = std::max(deepest, Overlap(*box, p, radius));
    if (frame >= 150) lastStep = std::max(lastStep, tl::Vec3::Distance(p, previous));
    previous = p;
  }
  tl::Vec3 end = w.hero->GetTransform().Position();
  EXPECT_LT(deepest, 0.03f) << c.name << ": inside a car or a coupling";
  EXPECT_GT(end.x * c.sideAtEnd, 1.2f) << c.name << ": on his side of the track";
  EXPECT_LT(end.z - start.z, 4.0f) << c.name << ": not carried along ahead of the train";
  if (c.stick.y == 0)
    EXPECT_LT(lastStep, 1e-3f) << c.name << ": beside the train, rolling or not, he stands still";
}

INSTANTIATE_TEST_SUITE_P(
    Places, TrainBodyTest,
    ::testing::Values(
        BodyCase{"running into a standing car's side", false, 1, {4, 0, 0}, {-1, 0}, +1},
        BodyCase{"running at the coupling of standing cars", false, 1, {4, 0, 2.9f}, {-1, 0}, +1},
        BodyCase{"running at the coupling from the other side", false, 0, {-4, 0, -2.4f}, {1, 0}, -1},
        BodyCase{"running aslant into a standing car", false, 1, {3, 0, -1}, {-1, 0.1f}, +1},
        BodyCase{"running into the rolling train's side", true, 0, {4, 0, 2}, {-1, 0}, +1},
        BodyCase{"standing ahead of the rolling train, right of its middle", true, 0, {0.3f, 0, 6}, {0, 0}, +1},
        BodyCase{"standing ahead of the rolling train, left of its middle", true, 0, {-0.2f, 0, 6}, {0, 0}, -1},
        BodyCase{"running at the rolling train's nose", true, 0, {0.5f, 0, 9}, {0, -1}, +1}));

}  // namespace
}  // namespace game::test
