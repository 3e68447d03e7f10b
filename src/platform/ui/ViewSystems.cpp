/*
 * Creates both systems and returns the pointers the engine gives back; the UI's slot is ten after
 * the input's.
 */
#include "platform/ui/ViewSystems.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace tl {

ViewSystems InstallViewSystems(Engine& engine) {
  return {engine.AddSystem(std::make_unique<InputSystem>(), system_order::kInput),
          engine.AddSystem(std::make_unique<UISystem>(), system_order::kUI)};
}

}  // namespace tl
