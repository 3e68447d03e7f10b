#pragma once
// A straight railway along +Z, 400 m of track, with the real train template on it: segments of
// 8 m built from the start up to the first gap, the hero standing beside the track, the game
// in its menu until BeginLevel.
#include <algorithm>
#include <cmath>
#include <string>

#include "hero/HeroTestWorld.h"
#include "paths/PathMover.h"
#include "paths/TangentialWaypath.h"
#include "paths/Waypoint.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateOf.inl"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "railroad/IRailroadTrain.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsItem.h"
#include "support/DesignerField.h"
#include "train/Train.h"

namespace game::test {

// How deep a body of `radius` at `p` reaches into a car's box, seen from above (0 when clear).
inline float Overlap(const tl::BoxCollider& car, tl::Vec3 p, float radius) {
  tl::ShapePose pose = car.WorldPose();
  tl::Vec3 half = car.WorldShape().halfExtents;
  tl::Vec3 local = tl::Quat::Inverse(pose.rotation) * (p - pose.position);
  float x = half.x + radius - std::abs(local.x), z = half.z + radius - std::abs(local.z);
  return std::max(0.0f, std::min(x, z));
}

class TrainTestWorld {
 public:
  static constexpr float kSegment = 8;

  // The first gap starts at `gapStart` (a multiple of 8); `gaps` gaps follow one another.
  explicit TrainTestWorld(float gapStart = 200, int gaps = 3) {
    tl::SceneObject* level = tl::SceneObject::Create("Level");
    level->SetActive(false);
    tl::SceneObject* track = tl::SceneObject::Create("Track", level);
    for (float z : {0.0f, 400.0f}) {
      tl::SceneObject* marker = tl::SceneObject::Create("Corner", track);
      marker->GetTransform().SetPosition({0, 0, z});
      marker->AddComponent<Waypoint>();
    }
    path = track->AddComponent<TangentialWaypath>();
    tl::SceneObject* railway = tl::SceneObject::Create("Railway", level);
    int built = static_cast<int>(gapStart / kSegment);
    for (int i = 0; i < built + gaps; ++i) {
      tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Railroad/Rails Segment"),
                                           {0, 0, kSegment * static_cast<float>(i)}, {}, railway);
      tl::test::SetDesignerField(*o->GetComponent<Rails>(), "_active", i < built);
    }
    trainObject = tl::Instantiate(tl::TemplateRef("Prefabs/Train/Train"), {0, 0, 0}, {}, level);
    train = trainObject->GetComponent<Train>();
    mover = trainObject->GetComponent<PathMover>();
    tl::test::SetDesignerField(*mover, "_waypath", tl::Ref<Waypath>(path));
    railroad = railway->AddComponent<Railroad>();
    tl::test::SetDesignerField(*railroad, "_waypath", tl::Ref<Waypath>(path));
    tl::test::SetDesignerField(*railroad, "_train", tl::Ref<IRailroadTrain>(train));
    tl::test::SetDesignerField(*railroad, "_railsItem",
                               tl::TemplateOf<RailsItem>("Prefabs/Railroad/Rails Item"));
    tl::test::SetDesignerField(*railroad, "_partRailsSpawnOnGround", 0);
    hero = world.SpawnHero({6, 0, 0});
  }

  // Sets a designer value of the train before the level starts.
  template <class T>
  void Set(const std::string& field, T value) {
    tl::test::SetDesignerField(*train, field, value);
  }
  void Start() {
    trainObject->Parent()->SetActive(true);
    world.ctx.Step();
  }
  void BeginLevel() {
    world.BeginLevel();
    world.ctx.Step();
  }
  void Simulate(float seconds) { world.ctx.Simulate(seconds); }
  float Distance() const { return mover->Distance; }

  HeroTestWorld world;
  TangentialWaypath* path = nullptr;
  tl::SceneObject* trainObject = nullptr;
  Train* train = nullptr;
  PathMover* mover = nullptr;
  Railroad* railroad = nullptr;
  Hero* hero = nullptr;
};

}  // namespace game::test
