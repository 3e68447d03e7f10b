/*
 * Points a camera at a square texture and hands that texture to the listed materials as their
 * matcap. With updateEveryFrame on, the container takes the real camera's rotation each frame and
 * the matcap camera is left as it is. With it off, the matcap camera is disabled after the first
 * frame and rendered once by hand, so the materials keep that picture.
 */
#include "presentation/RealtimeMatcap.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/RenderTexture.h"

namespace game {

void RealtimeMatcap::Describe(tl::Fields<RealtimeMatcap>& f) {
  f.Field("matcapCameraContainer", &RealtimeMatcap::matcapCameraContainer)
      .Field("realCamera", &RealtimeMatcap::realCamera)
      .Field("matcapCamera", &RealtimeMatcap::matcapCamera)
      .Field("updateEveryFrame", &RealtimeMatcap::updateEveryFrame)
      .Field("materials", &RealtimeMatcap::materials)
      .Field("matcapShare", &RealtimeMatcap::matcapShare)
      .Field("textureSize", &RealtimeMatcap::textureSize);
}

// Materials are shared assets: every character drawn with one reads the same live matcap.
void RealtimeMatcap::OnStart() {
  if (!realCamera) realCamera = tl::Camera::Main();
  if (matcapCamera) {
    _texture = tl::RenderTexture::Create(textureSize, textureSize, true, "Matcap");
    matcapCamera->target = {_texture->Id(), textureSize, textureSize};
    for (const auto& material : materials)
      if (auto* m = const_cast<tl::Material*>(material.Get())) {
        m->SetTexture("_MatcapTex", _texture);
        m->SetFloat("_Matcap", matcapShare);
      }
  }
  StartRoutine(DrawAfterFirstFrame());
}

tl::Routine RealtimeMatcap::DrawAfterFirstFrame() {
  co_await tl::NextFrame();
  // A live matcap must keep its camera enabled, so the single draw below is just for the still
  // one.
  if (updateEveryFrame || !matcapCamera) co_return;
  // Disabling stops the camera's regular drawing; the explicit Render call still fills the
  // texture, as it is given the camera directly.
  matcapCamera->SetEnabled(false);
  if (auto* renderer = tl::Engine::CurrentSystem<tl::RenderSystem>()) renderer->Render(*matcapCamera);
}

void RealtimeMatcap::EveryFrame() {
  if (!updateEveryFrame || !matcapCameraContainer || !realCamera) return;
  matcapCameraContainer->GetTransform().SetRotation(realCamera->GetTransform().Rotation());
}

}  // namespace game
