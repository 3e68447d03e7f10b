#pragma once
// The station beside the segment under construction. While the hero stands in its trigger it
// takes his pieces one by one at a fixed pace and sends each onto its part; a counter shows
// the built parts against the segment's part count.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class SceneObject;
class Text;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Hero;
class HeroInventory;
class Rails;
class Trigger;
class Waypath;
struct RailsInfo;

class RailsDropPoint : public tl::Behaviour {
 public:
  static inline tl::Ref<RailsDropPoint> Instance;

  static void Describe(tl::Fields<RailsDropPoint>& f);

  // Where the station stands for a gap: beside the middle of its segment, facing along it.
  struct Placement {
    tl::Vec3 position;
    tl::Vec3 forward;
  };
  static Placement PlaceFor(Waypath& path, const RailsInfo& gap);

  Trigger* GetTrigger() const { return _trigger.Get(); }
  Rails* ActiveRails() const { return _activeRails.Get(); }
  std::string CountText() const;

  void OnCreate() override;
  void OnStart() override;
  void WhenDestroyed() override;

  tl::Event<> OnPositionChange;
  tl::Event<> OnDisable;

 private:
  void UpdatePosition();
  void UpdateText();
  void Tutorial_OnRailsActivated();
  void Trigger_OnHeroEnter(Hero& hero);
  void Trigger_OnHeroExit(Hero& hero);
  void ScaleTo(float scale, float seconds);
  tl::Routine Activing();

  tl::Ref<Trigger> _trigger;
  tl::Ref<tl::SceneObject> _model;
  tl::Ref<tl::SceneObject> _canvas;
  tl::Ref<tl::Text> _countText;
  float _takeTime = 0.3f;
  tl::Ref<HeroInventory> _activeHero;
  tl::RoutineHandle _activeRoutine;
  tl::Ref<Rails> _activeRails;
  int _currentGetRails = 0;
  tl::Connections _subscriptions;
};

}  // namespace game
