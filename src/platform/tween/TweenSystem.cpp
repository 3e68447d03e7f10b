/*
 * Fetches the tween system of a given engine by its type.
 */
#include "platform/tween/TweenSystem.h"

#include <memory>

#include "platform/core/Engine.h"

namespace tl {

TweenSystem& TweenSystem::Of(Engine& engine) {
  return engine.SystemOf<TweenSystem>(system_order::kTween);
}

}  // namespace tl
