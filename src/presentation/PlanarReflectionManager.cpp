#include "presentation/PlanarReflectionManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/RenderTexture.h"

namespace game {
namespace {

constexpr const char* kReflectionTex = "_ReflectionTex";

tl::Vec3 Reflect(tl::Vec3 v, tl::Vec3 n) { return v - n * (2 * tl::Vec3::Dot(v, n)); }

}  // namespace

void PlanarReflectionManager::Describe(tl::Fields<PlanarReflectionManager>& f) {
  f.Field("camera", &PlanarReflectionManager::camera)
      .Field("reflectPlane", &PlanarReflectionManager::reflectPlane)
      .Field("puddleMaterial", &PlanarReflectionManager::puddleMaterial)
      .Field("cullingMask", &PlanarReflectionManager::cullingMask)
      .Field("resolutionDivider", &PlanarReflectionManager::resolutionDivider)
      .Field("updateCameraPos", &PlanarReflectionManager::updateCameraPos)
      .Field("replacementShader", &PlanarReflectionManager::replacementShader)
      .Field("replacementBackColor", &PlanarReflectionManager::replacementBackColor);
}

// A level is drawn once in the frame it loads, before any start: the puddles must have their
// mirror from that first draw on, or they show the material's black default.
void PlanarReflectionManager::OnCreate() {
  _beforeRender = tl::RenderSystem::BeforeCameraRender().Subscribe(
      this, [this](tl::Camera& rendering) { BeforeCameraRender(rendering); });
}

// A level loaded without a camera (a tool, a test) gets its mirror once a main camera draws.
void PlanarReflectionManager::OnStart() {
  if (tl::Camera* main = tl::Camera::Main(); main && !reflectCamera) Mirror(*main);
}

void PlanarReflectionManager::Mirror(tl::Camera& main) {
  camera = &main;
  tl::SceneObject* o = tl::Engine::Current().CreateObject("reflectionCamera");
  reflectCamera = o->AddComponent<tl::Camera>();
  reflectCamera->CopySettings(*camera);
  reflectCamera->isMain = false;
  reflectCamera->SetEnabled(false);  // drawn by hand, just before the main camera
  reflectCamera->cullingMask = cullingMask;
  reflectCamera->drawShadows = false;  // a blurred puddle shows none, and they cost a pass
  if (!replacementShader.empty()) {
    reflectCamera->replacementShader = replacementShader;
    reflectCamera->clear = tl::CameraClear::Color;
    reflectCamera->clearColor = replacementBackColor;
  }
  FitTexture();
  if (tl::Material* puddle = Puddle()) _materialTexture = puddle->GetTexture(kReflectionTex);
}

// Follows the screen, so a resized window keeps a sharp mirror.
void PlanarReflectionManager::FitTexture() {
  int divider = std::max(resolutionDivider, 1);
  int width = std::max(tl::Screen::Width() / divider, 1);
  int height = std::max(tl::Screen::Height() / divider, 1);
  if (!renderTexture) renderTexture = tl::RenderTexture::Create(width, height, true, "Reflection");
  else if (renderTexture->Width() != width || renderTexture->Height() != height)
    renderTexture->Resize(width, height);
  reflectCamera->target = {renderTexture->Id(), width, height};
}

void PlanarReflectionManager::BeforeCameraRender(tl::Camera& rendering) {
  if (!IsActiveAndEnabled()) return;
  if (!reflectCamera && &rendering == tl::Camera::Main()) Mirror(rendering);
  if (&rendering != camera.Get() || !reflectCamera) return;
  if (updateCameraPos) PlaceReflectCamera();
  FitTexture();
  if (auto* renderer = tl::Engine::CurrentSystem<tl::RenderSystem>())
    renderer->Render(*reflectCamera);
  if (tl::Material* puddle = Puddle()) puddle->SetTexture(kReflectionTex, renderTexture);
}

void PlanarReflectionManager::PlaceReflectCamera() {
  if (!reflectPlane) return;
  const tl::Transform& main = camera->GetTransform();
  Pose pose = Mirrored(*reflectPlane, main.Position(), main.Forward(), main.Up());
  reflectCamera->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  tl::Vec3 n = reflectPlane->GetTransform().Up();
  reflectCamera->clipPlane = {n, -tl::Vec3::Dot(n, reflectPlane->GetTransform().Position())};
}

PlanarReflectionManager::Pose PlanarReflectionManager::Mirrored(const tl::SceneObject& plane,
                                                                tl::Vec3 position,
                                                                tl::Vec3 forward, tl::Vec3 up) {
  const tl::Transform& t = plane.GetTransform();
  tl::Vec3 local = t.InverseTransformPoint(position);
  local.y = -local.y;
  tl::Vec3 n = t.Up();
  return {t.TransformPoint(local), tl::Quat::LookRotation(Reflect(forward, n), Reflect(up, n))};
}

// The reflection belongs to the puddle material that designers share between the puddles.
tl::Material* PlanarReflectionManager::Puddle() const {
  return const_cast<tl::Material*>(puddleMaterial.Get());
}

// A later level's puddles must not show this level's last mirror image.
void PlanarReflectionManager::WhenDestroyed() {
  _beforeRender.Disconnect();
  if (!reflectCamera) return;
  if (tl::Material* puddle = Puddle()) puddle->SetTexture(kReflectionTex, _materialTexture);
  tl::Destroy(&reflectCamera->GetObject());
}

}  // namespace game
