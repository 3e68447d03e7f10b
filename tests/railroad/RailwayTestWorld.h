/*
 * Builds a complete railway for the tests in one constructor call. The objects are put together
 * under an inactive root, their designer fields are filled from the settings, and only then is the
 * root switched on and stepped, so the components start with their final values. Tests then reach
 * the parts through plain pointers and look for pieces by phase.
 */
#pragma once
// A straight railway along +Z laid out in code from the real segment, item and drop point
// templates: segments of 8 m (some built, the rest gaps), optionally a hero standing aside.
#include <string>
#include <vector>

#include "hero/HeroTestWorld.h"
#include "paths/TangentialWaypath.h"
#include "paths/Waypoint.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateOf.inl"
#include "railroad/IRailroadTrain.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "support/DesignerField.h"

namespace game::test {

// Stands in for the train: remembers the limits the railroad hands it.
class RecordingTrain : public tl::Behaviour, public IRailroadTrain {
 public:
  void SetMaxDistance(float distance) override { limits.push_back(distance); }
  // In the order received, so the last entry is the limit in force.
  std::vector<float> limits;
};

// The defaults give 5 gaps of 4 parts, 20 in all, and 20 % extra makes 24 pieces.
struct RailwaySettings {
  std::string segments = "GGGGG";  // G = a gap of 4 parts, A = built from the start
  int groundPercent = 70;
  int extraPercent = 20;
  float minRadius = 10;
  float maxRadius = 30;
  int partsPerGap = 4;
  bool dropPoint = false;
};

// The scene objects belong to the engine context inside the world member; the pointers here only
// refer to them and must not outlive it.
class RailwayTestWorld {
 public:
  explicit RailwayTestWorld(const RailwaySettings& settings = {}) {
    tl::SceneObject* railway = tl::SceneObject::Create("Railway");
    // Kept inactive until the fields are set. If it were active, components could start on
    // template defaults, with no path or train.
    railway->SetActive(false);
    tl::SceneObject* track = tl::SceneObject::Create("Track", railway);
    // Two corners make a straight path of 200 m, far longer than the 40 m that five segments need.
    for (float z : {0.0f, 200.0f}) {
      tl::SceneObject* marker = tl::SceneObject::Create("Corner", track);
      marker->GetTransform().SetPosition({0, 0, z});
      marker->AddComponent<Waypoint>();
    }
    path = track->AddComponent<TangentialWaypath>();
    for (size_t i = 0; i < settings.segments.size(); ++i) {
      // Segment i starts at 8 * i metres, built or not, so the third one is at z = 16.
      tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Railroad/Rails Segment"),
                                           {0, 0, 8.0f * static_cast<float>(i)}, {}, railway);
      Rails* rails = o->GetComponent<Rails>();
      // Each letter of the string decides one segment: A is built from the start, and anything
      // else is a gap.
      tl::test::SetDesignerField(*rails, "_active", settings.segments[i] == 'A');
      tl::test::SetDesignerField(*rails, "_partsCount", settings.partsPerGap);
      segments.push_back(rails);
    }
    train = railway->AddComponent<RecordingTrain>();
    railroad = railway->AddComponent<Railroad>();
    tl::test::SetDesignerField(*railroad, "_waypath", tl::Ref<Waypath>(path));
    tl::test::SetDesignerField(*railroad, "_train", tl::Ref<IRailroadTrain>(train));
    tl::test::SetDesignerField(*railroad, "_railsItem",
                               tl::TemplateOf<RailsItem>("Prefabs/Railroad/Rails Item"));
    tl::test::SetDesignerField(*railroad, "_partRailsSpawnOnGround", settings.groundPercent);
    tl::test::SetDesignerField(*railroad, "_addExtraRailsPercent", settings.extraPercent);
    tl::test::SetDesignerField(*railroad, "_dropRailsMinRadius", settings.minRadius);
    tl::test::SetDesignerField(*railroad, "_dropRailsMaxRadius", settings.maxRadius);
    // Without this option the station pointer stays null, so only tests that ask for a drop point
    // may use it.
    if (settings.dropPoint)
      station = tl::Instantiate(tl::TemplateRef("Prefabs/Railroad/Rails Drop Point"), railway)
                    ->GetComponent<RailsDropPoint>();
    railway->SetActive(true);
    // One step lets the components start, so pieces are already scattered when the constructor
    // returns.
    world.ctx.Step();
  }

  // Searches the current engine, so it also finds pieces carried by the hero or an enemy. Pieces
  // waiting to be destroyed are left out, because the search can still return them until they are
  // gone.
  static std::vector<RailsItem*> Items(RailsItem::Phase phase) {
    std::vector<RailsItem*> out;
    for (RailsItem* item : tl::Engine::Current().FindObjectsOfType<RailsItem>())
      if (item->CurrentPhase() == phase && !item->GetObject().IsDestroyPending()) out.push_back(item);
    return out;
  }

  HeroTestWorld world;
  TangentialWaypath* path = nullptr;
  std::vector<Rails*> segments;
  RecordingTrain* train = nullptr;
  Railroad* railroad = nullptr;
  RailsDropPoint* station = nullptr;
};

}  // namespace game::test
