#pragma once
// Bobs a visual along one local axis and may spin it about the world vertical, while Animate.
#include "platform/core/Behaviour.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Floater : public tl::Behaviour {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  static void Describe(tl::Fields<Floater>& f);

  // Stops the motion; with `resetTransform` the visual goes back to where it started.
  void Disable(bool resetTransform);

  void OnStart() override;
  void EveryFrame() override;

  float amplitude = 0.5f;
  // One full up-and-down takes 2 / frequency seconds.
  float frequency = 1;
  Direction direction = Direction::Z;
  bool rotate = false;
  float degreesPerSecond = 0;
  bool Animate = false;

 private:
  tl::Vec3 _startPositon;
  tl::Quat _startRotation;
  float tempPos = 0;
};

}  // namespace game
