/*
 * Keeps one list of enabled lights for the whole process and turns a light's fields into
 * SceneLighting. Enabling appends and disabling removes, so Active, which searches from the front,
 * finds the light enabled longest; once that goes, the next takes over.
 */
#include "platform/render/gl/DirectionalLight.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeInfo.h"

namespace tl {
namespace {
std::vector<Ref<DirectionalLight>>& Lights() {
  static std::vector<Ref<DirectionalLight>> lights;
  return lights;
}
}  // namespace

void DirectionalLight::Describe(Fields<DirectionalLight>& f) {
  f.Field("color", &DirectionalLight::color)
      .Field("skyAmbient", &DirectionalLight::skyAmbient)
      .Field("groundAmbient", &DirectionalLight::groundAmbient)
      .Field("shadows", &DirectionalLight::shadows)
      .Field("shadowStrength", &DirectionalLight::shadowStrength)
      .Field("shadowDistance", &DirectionalLight::shadowDistance);
}

const DirectionalLight* DirectionalLight::Active() {
  for (const auto& light : Lights())
    if (light && light->IsActiveAndEnabled()) return light.Get();
  return nullptr;
}

void DirectionalLight::WhenEnabled() { Lights().emplace_back(this); }

void DirectionalLight::WhenDisabled() {
  // References whose light is gone are dropped along the way, so dead entries do not pile up.
  std::erase_if(Lights(), [this](const auto& ref) { return !ref || ref.Get() == this; });
}

SceneLighting DirectionalLight::Lighting() const {
  // Starts from the defaults, so settings a light has no field for keep theirs.
  SceneLighting l;
  l.direction = GetTransform().Forward();
  l.color = color;
  l.skyAmbient = skyAmbient;
  l.groundAmbient = groundAmbient;
  l.shadows.enabled = shadows;
  l.shadows.strength = shadowStrength;
  l.shadows.distance = shadowDistance;
  return l;
}

}  // namespace tl
