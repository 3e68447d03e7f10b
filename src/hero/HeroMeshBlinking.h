#pragma once
// Flashes one of the hero's meshes white whenever the hero is hit. Outside a hero (a soldier
// shown on the merge board) it removes itself.
#include "hero/MeshBlinking.h"
#include "platform/core/Event.h"

namespace game {

class HeroMeshBlinking : public MeshBlinking {
 public:
  static void Describe(tl::Fields<HeroMeshBlinking>& f) {
    tl::Fields<MeshBlinking> base = f.AsBase<MeshBlinking>();
    MeshBlinking::Describe(base);
  }
  void OnCreate() override;

 private:
  tl::Connection _heroDamage;
};

}  // namespace game
