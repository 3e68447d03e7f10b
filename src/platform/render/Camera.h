#pragma once
// A camera: how the world maps to the screen (or to a texture), and what it draws.
// It looks along its own +Z with +X to its right (left-handed). Screen points are pixels with
// the origin at the bottom left, viewport points fractions in [0, 1]; the z of either is the
// distance in front of the camera along its forward axis.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"

namespace tl {

template <class T>
class Fields;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A texture the renderer allocates; id 0 means the camera draws to the screen.
struct RenderTarget {
  static void Describe(Fields<RenderTarget>& f);
  int id = 0;
  int width = 0;
  int height = 0;
};

enum class CameraClear { Color, DepthOnly, Nothing };

class Camera : public Component {
 public:
  static void Describe(Fields<Camera>& f);

  // The first enabled camera marked main, in the order they were enabled; null when none.
  static Camera* Main();
  // Every enabled camera, lowest depth (drawn first) to highest.
  static std::vector<Camera*> AllByDepth();

  void WhenEnabled() override;
  void WhenDisabled() override;
  // Every setting of `other`, as a camera that draws the same view would need.
  void CopySettings(const Camera& other);

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // Pixels of the surface the camera draws into (its viewport of the screen or of its target).
  Rect PixelRect() const;
  float Aspect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // Rays start on the near plane and run through the given point.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;

  bool isMain = false;
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the visible height, world units
  float nearClip = 0.3f;
  float farClip = 1000;
  // Layers drawn: bit n set draws objects of layer n.
  int cullingMask = ~0;
  CameraClear clear = CameraClear::Color;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  // Cameras draw in ascending depth; the later ones over the earlier.
  float depth = 0;
  // Drawn after the interface, over it: a model shown inside a panel. Screen cameras only.
  bool overInterface = false;
  // Part of the surface, as fractions.
  Rect viewport{0, 0, 1, 1};
  RenderTarget target;
  // Shader drawn instead of every material's own (by name); empty for the materials' shaders.
  std::string replacementShader;
  // A world plane (normal, offset: n.p + w >= 0 is drawn) that takes the near plane's place in
  // a perspective projection, so a mirror camera draws nothing below its mirror; zero for none.
  Vec4 clipPlane;
  // Whether the light's shadows are drawn for this camera; a small mirror or matcap needs none,
  // and skipping them saves a whole shadow pass.
  bool drawShadows = true;
  // Particles, trails and sprites; a mirror leaves them out.
  bool drawEffects = true;
  // How many of the nearest characters (baked rigs within their own distance) draw in full
  // detail; the others draw their low-detail twins.
  int fullDetailRigs = 40;
  // The only parts of the view that will be seen, as viewport fractions (a mirror seen through
  // its puddles alone): what none of them shows is not drawn, and drawing stops at the
  // rectangle around them. Empty for the whole view. Set from frame to frame, never saved.
  std::vector<Rect> windows;

 private:
  // Camera space (x right, y up, z forward) to viewport and back.
  Vec3 ViewToViewport(Vec3 view) const;
  Vec3 ViewportToView(Vec3 viewport) const;
  Mat4 WithClipPlane(Mat4 projection) const;
};

}  // namespace tl
