#pragma once
// A textured quad in the world: a footstep on the ground, a marker, a blob shadow. It lies in
// its object's XY plane and shows its face to a viewer looking along the object's +Z, or
// turns to face the camera as a billboard. Drawn only with a window.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/ParticleLook.h"

namespace tl {

template <class T>
class Fields;

enum class SpriteFacing { Flat, Billboard };

class SpriteRenderer : public Component {
 public:
  static void Describe(Fields<SpriteRenderer>& f);

  void WhenEnabled() override;
  void WhenDisabled() override;

  // A PNG under the resources folder, by path without extension; empty draws the plain colour.
  std::string sprite;
  Color color = Color::White();
  // Mirror the image in place, left to right and top to bottom.
  bool flipX = false;
  bool flipY = false;
  // In world units before the object's scale.
  Vec2 size{1, 1};
  // The point of the quad at the object, as fractions from its bottom left.
  Vec2 pivot{0.5f, 0.5f};
  SpriteFacing facing = SpriteFacing::Flat;
  EffectBlend blend = EffectBlend::AlphaBlend;
};

}  // namespace tl
