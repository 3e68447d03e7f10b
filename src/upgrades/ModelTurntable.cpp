/*
 * Adds a yaw step scaled by the unscaled frame time, so the default 40 degrees per second
 * completes a turn in nine seconds at any frame rate.
 */
#include "upgrades/ModelTurntable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {

void ModelTurntable::Describe(tl::Fields<ModelTurntable>& f) {
  f.Field("_degreesPerSecond", &ModelTurntable::_degreesPerSecond);
}

void ModelTurntable::EveryFrame() {
  GetTransform().Rotate({0, _degreesPerSecond * tl::Time::UnscaledDeltaTime(), 0},
                        tl::Space::World);
}

}  // namespace game
