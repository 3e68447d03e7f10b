#pragma once
// The scene's sun: it shines along its object's forward axis and sets the ambient and the
// ground shadows. The first one enabled lights the scene; without one the defaults do.
#include "platform/core/Component.h"
#include "platform/render/gl/SceneLighting.h"

namespace tl {

template <class T>
class Fields;

class DirectionalLight : public Component {
 public:
  static void Describe(Fields<DirectionalLight>& f);
  static const DirectionalLight* Active();

  void WhenEnabled() override;
  void WhenDisabled() override;
  SceneLighting Lighting() const;

  Color color = SceneLighting{}.color;
  Color skyAmbient = SceneLighting{}.skyAmbient;
  Color groundAmbient = SceneLighting{}.groundAmbient;
  bool shadows = true;
  float shadowStrength = ShadowSettings{}.strength;
  float shadowDistance = ShadowSettings{}.distance;
};

}  // namespace tl
