#pragma once
// On the root of every level template: creates the hero at the level's hero point as soon as
// the level exists, so the hero is there before any component of the scene starts.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace game {

class LevelSettings : public tl::Behaviour {
 public:
  void OnCreate() override;
  static void Describe(tl::Fields<LevelSettings>& f);

 private:
  tl::Ref<tl::SceneObject> _heroPoint;
};

}  // namespace game
