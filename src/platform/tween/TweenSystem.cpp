#include "platform/tween/TweenSystem.h"

#include <memory>

#include "platform/core/Engine.h"

namespace tl {

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (TweenSystem* system = engine.GetSystem<TweenSystem>()) return *system;
  return *engine.AddSystem(std::make_unique<TweenSystem>(), system_order::kTween);
}

}  // namespace tl
