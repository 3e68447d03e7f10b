#pragma once
// The loader scene's component: on start it loads the game scene. Its static operations load
// the game scene again when a finished level is left.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace tl {
class Scene;
}

namespace game {

class LevelLoader : public tl::Behaviour {
 public:
  static constexpr int kGameSceneIndex = 1;

  void OnStart() override;

  static void LoadLevel();
  static void LoadCurrentLevel();
  static tl::Scene& ActiveScene();

  static void Describe(tl::Fields<LevelLoader>&) {}
};

}  // namespace game
