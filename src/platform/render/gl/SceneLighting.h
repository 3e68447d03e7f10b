#pragma once
// The one directional light, the ambient and the ground shadows of a scene.
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace tl {

struct ShadowSettings {
  bool enabled = true;
  // How dark a shadow falls: 0 none, 1 only ambient.
  float strength = 0.7f;
  // Casters are fitted around this much of the view in front of the camera.
  float distance = 40.0f;
  int resolution = 2048;
  float depthBias = 0.0015f;
  float normalBias = 0.03f;
};

struct SceneLighting {
  Vec3 direction = Vec3{0.35f, -1.0f, 0.55f}.Normalized();  // the way the light travels
  Color color{1.0f, 0.97f, 0.92f};
  Color skyAmbient{0.63f, 0.67f, 0.8f};
  Color groundAmbient{0.5f, 0.47f, 0.5f};
  // The toon ramp: where the lit side starts (as N.L) and how soft its edge is.
  float rampThreshold = 0.05f;
  float rampSoftness = 0.12f;
  // How much of N.L still shades the lit side, so that a box's faces read apart.
  float diffuseShare = 0.5f;
  ShadowSettings shadows;
};

}  // namespace tl
