#pragma once
// Installs the input and UI systems in their frame slots.
namespace tl {

class Engine;
class InputSystem;
class UISystem;

struct ViewSystems {
  InputSystem* input;
  UISystem* ui;
};

ViewSystems InstallViewSystems(Engine& engine);

}  // namespace tl
