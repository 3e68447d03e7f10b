#pragma once
// Flashes one of the enemy's meshes white on every hit; a death freezes it as it is.
#include "hero/MeshBlinking.h"
#include "platform/core/Event.h"

namespace game {

class EnemyMeshBlinking : public MeshBlinking {
 public:
  static void Describe(tl::Fields<EnemyMeshBlinking>& f) {
    tl::Fields<MeshBlinking> base = f.AsBase<MeshBlinking>();
    MeshBlinking::Describe(base);
  }
  void OnCreate() override;

 private:
  tl::Connections _enemyEvents;
};

}  // namespace game
