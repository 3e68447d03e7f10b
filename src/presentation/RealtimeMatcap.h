#pragma once
// The characters' matcap, drawn live: a camera looks at a lit sphere inside a container that
// turns with the real camera, so the matcap's light stays where the scene's light is as seen
// from the real camera. The texture it draws is the "_MatcapTex" of the character materials.
// Without updateEveryFrame the matcap is drawn once, after the first frame, and kept.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Types.h"

namespace tl {
class Camera;
class Material;
class RenderTexture;
class SceneObject;
}  // namespace tl

namespace game {

class RealtimeMatcap : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<RealtimeMatcap>& f);

  void OnStart() override;
  void EveryFrame() override;

  const std::shared_ptr<tl::RenderTexture>& Texture() const { return _texture; }

  tl::Ref<tl::SceneObject> matcapCameraContainer;
  tl::Ref<tl::Camera> realCamera;  // the main camera when not set
  tl::Ref<tl::Camera> matcapCamera;
  bool updateEveryFrame = false;
  // The materials that read the matcap, and how much of their light it gives.
  std::vector<tl::AssetRef<tl::Material>> materials;
  float matcapShare = 0.35f;
  int textureSize = 128;

 private:
  tl::Routine DrawAfterFirstFrame();

  std::shared_ptr<tl::RenderTexture> _texture;
};

}  // namespace game
