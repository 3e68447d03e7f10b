#pragma once
// The body's dissolve after death: a moment after the fall every renderer of the enemy takes
// the dissolve material and fades out before the body is removed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Types.h"
#include "platform/render/gl/Material.h"

namespace tl {
class MeshRenderer;
}

namespace game {

class Discoloration : public tl::Behaviour {
 public:
  static constexpr float kDelay = 1.0f;
  static constexpr float kDuration = 0.5f;
  static constexpr int kDissolveLayer = 1;

  static void Describe(tl::Fields<Discoloration>& f);
  void OnCreate() override;

 private:
  tl::Routine Dissolve();
  std::vector<tl::Ref<tl::MeshRenderer>> TakeOverRenderers();
  void WriteTransparency(const std::vector<tl::Ref<tl::MeshRenderer>>& renderers, float value);

  tl::AssetRef<tl::Material> _dissolveMaterial;
  tl::Connection _enemyDie;
};

}  // namespace game
