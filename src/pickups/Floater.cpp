/*
 * Records the local position and rotation at start, then each frame sets one coordinate to its
 * starting value plus a sine wave, leaving the other two alone. The spin builds up from frame to
 * frame, while the bob is computed anew from the clock. OnStart must run before Disable is asked
 * to reset, because the reset restores what it recorded.
 */
#include "pickups/Floater.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Types.h"

namespace game {

namespace {
float& Axis(tl::Vec3& v, Floater::Direction d) {
  switch (d) {
    case Floater::Direction::X:
      return v.x;
    case Floater::Direction::Y:
      return v.y;
    case Floater::Direction::Z:
      // Z leaves the switch for the final return, so the function returns a reference for any
      // value.
      break;
  }
  return v.z;
}
}  // namespace

void Floater::Describe(tl::Fields<Floater>& f) {
  f.Field("amplitude", &Floater::amplitude)
      .Field("frequency", &Floater::frequency)
      .Field("direction", &Floater::direction)
      .Field("rotate", &Floater::rotate)
      .Field("degreesPerSecond", &Floater::degreesPerSecond)
      .Field("Animate", &Floater::Animate);
}

void Floater::OnStart() {
  tl::Transform& t = GetTransform();
  _startPositon = t.LocalPosition();
  _startRotation = t.LocalRotation();
  tempPos = Axis(_startPositon, direction);
}

// The bob runs on the physics clock so that every floater of a kind moves in step.
void Floater::EveryFrame() {
  if (!Animate) return;
  tl::Transform& t = GetTransform();
  if (rotate) {
    tl::Quat spin = tl::Quat::AngleAxis(degreesPerSecond * tl::Time::DeltaTime(), tl::Vec3::Up());
    t.SetRotation(spin * t.Rotation());
  }
  tl::Vec3 position = t.LocalPosition();
  // With frequency 1 the phase after half a second is pi / 2, where the offset is the full
  // amplitude.
  auto phase = static_cast<float>(tl::Time::FixedElapsed() * std::numbers::pi * frequency);
  Axis(position, direction) = tempPos + amplitude * std::sin(phase);
  t.SetLocalPosition(position);
}

void Floater::Disable(bool resetTransform) {
  SetEnabled(false);
  if (!resetTransform) return;
  GetTransform().SetLocalPosition(_startPositon);
  GetTransform().SetLocalRotation(_startRotation);
}

}  // namespace game
