#include "presentation/PlanarReflectionManager.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/RenderTexture.h"

namespace game {
namespace {

constexpr const char* kReflectionTex = "_ReflectionTex";

tl::Vec3 Reflect(tl::Vec3 v, tl::Vec3 n) { return v - n * (2 * tl::Vec3::Dot(v, n)); }

bool Reads(const tl::MeshRenderer& r, const tl::Material* material) {
  for (int slot = 0; slot < r.MaterialCount(); ++slot)
    if (r.GetMaterial(slot) == material) return true;
  return false;
}

// The rectangle of the viewport a renderer's box covers, clamped to the viewport; false when
// the box is out of view. A box reaching behind the camera is given the whole view.
bool ViewportWindow(const tl::Mat4& viewProjection, const tl::Frustum& view,
                    const tl::MeshRenderer& r, tl::Rect& window) {
  const tl::Mesh* mesh = r.GetMesh();
  if (!mesh) return false;
  const tl::MeshBounds& bounds = mesh->Bounds();
  const tl::Mat4& model = r.GetTransform().LocalToWorld();
  if (!view.IntersectsBox(bounds, model)) return false;
  tl::Mat4 toClip = viewProjection * model;
  float inf = std::numeric_limits<float>::infinity();
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  for (int corner = 0; corner < 8; ++corner) {
    tl::Vec3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                   corner & 2 ? bounds.max.y : bounds.min.y,
                   corner & 4 ? bounds.max.z : bounds.min.z};
    tl::Vec4 clip = toClip * tl::Vec4{local, 1};
    if (clip.w <= 1e-4f) {
      window = {0, 0, 1, 1};
      return true;
    }
    float x = (clip.x / clip.w + 1) * 0.5f, y = (clip.y / clip.w + 1) * 0.5f;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
  x1 = std::min(x1, 1.0f), y1 = std::min(y1, 1.0f);
  if (x1 <= x0 || y1 <= y0) return false;
  window = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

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
  reflectCamera->drawEffects = false;  // sparks and smoke are too brief and small in a puddle
  reflectCamera->fullDetailRigs = 0;   // a third of the screen, under water: no detail shows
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
  if (tl::Material* puddle = Puddle()) puddle->SetTexture(kReflectionTex, renderTexture);
  if (!FindWindows()) return;  // nothing on screen reads the mirror this frame
  reflectCamera->windows = _windows;
  if (auto* renderer = tl::Engine::CurrentSystem<tl::RenderSystem>())
    renderer->Render(*reflectCamera);
}

// The puddle shader reads the texture at its own place on the screen, mirrored left to right
// (the mirror camera's image is flipped), so each puddle seen is that window of the mirror.
bool PlanarReflectionManager::FindWindows() {
  _windows.clear();
  const tl::Material* puddle = Puddle();
  if (!puddle) return false;
  tl::Mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  tl::Frustum view(viewProjection);
  auto mask = static_cast<uint32_t>(camera->cullingMask);
  tl::MeshRenderer::ForEachEnabled([&](const tl::MeshRenderer& r) {
    tl::Rect seen;
    if ((tl::Layers::Bit(r.GetObject().Layer()) & mask) == 0 || !Reads(r, puddle) ||
        !ViewportWindow(viewProjection, view, r, seen))
      return;
    _windows.push_back({1 - seen.XMax(), seen.y, seen.width, seen.height});
  });
  return !_windows.empty();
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
