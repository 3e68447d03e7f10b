#pragma once
// A planar mirror for puddles: before the main camera draws, a second camera placed as the main
// camera's mirror image under the plane draws the scene into a texture, which the puddle
// material reads as "_ReflectionTex". Nothing below the plane is drawn into the mirror, and only
// what shows through a puddle on screen: the puddles read the texture where they stand on the
// screen, so the rest of it is never seen. With no puddle in view the mirror is not drawn. It
// leaves out shadows and effects, and its characters are their low-detail twins.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Types.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Rect.h"

namespace tl {
class Camera;
class Material;
class RenderTexture;
class SceneObject;
class Texture;
}  // namespace tl

namespace game {

class PlanarReflectionManager : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PlanarReflectionManager>& f);

  void OnCreate() override;
  void OnStart() override;
  void WhenDestroyed() override;

  // Where a camera at `position` looking along `forward` with `up` sees itself in the mirror
  // whose plane holds `planePoint` with the normal `planeUp`: the point with its height over the
  // plane negated (in the plane's space), looking along the reflected forward.
  struct Pose {
    tl::Vec3 position;
    tl::Quat rotation;
  };
  static Pose Mirrored(const tl::SceneObject& plane, tl::Vec3 position, tl::Vec3 forward,
                       tl::Vec3 up);

  tl::Camera* ReflectCamera() const { return reflectCamera.Get(); }
  const std::shared_ptr<tl::RenderTexture>& Texture() const { return renderTexture; }
  // The puddles seen at the main camera's last draw, as parts of the mirror's view; empty when
  // none was in view and the mirror was not drawn.
  const std::vector<tl::Rect>& Windows() const { return _windows; }

  tl::Ref<tl::Camera> camera;
  tl::Ref<tl::Camera> reflectCamera;
  tl::Ref<tl::SceneObject> reflectPlane;  // its up axis is the plane's normal
  std::shared_ptr<tl::RenderTexture> renderTexture;
  tl::AssetRef<tl::Material> puddleMaterial;
  int cullingMask = ~0;
  // The texture is the screen's size divided by this; the mirror is blurred by the water anyway.
  int resolutionDivider = 1;
  bool updateCameraPos = true;
  std::string replacementShader;
  tl::Color replacementBackColor{0, 0, 0, 1};

 private:
  void Mirror(tl::Camera& main);
  void BeforeCameraRender(tl::Camera& rendering);
  void PlaceReflectCamera();
  bool FindWindows();
  void FitTexture();
  tl::Material* Puddle() const;

  std::shared_ptr<const tl::Texture> _materialTexture;  // what the material read before
  std::vector<tl::Rect> _windows;
  tl::Connection _beforeRender;
};

}  // namespace game
