#pragma once
// Routes this frame's pointer events. A press on the interface belongs to the interface: the
// handler it landed on follows that pointer until release (a button clicks when released over
// itself). A press anywhere else goes to the world: the cameras, top-most first, cast a ray
// through it and the object hit gets WhenPressed, and WhenReleased when the press ends.
// Runs right after the input system, then updates the floating joysticks from keys and pad.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {

class InputSystem;
class PointerHandler;
class SceneObject;
class WorldPressHandler;
struct InputEvent;

namespace system_order {
inline constexpr int kUI = kInput + 10;
}

class UISystem : public EngineSystem {
 public:
  UISystem();
  ~UISystem() override;

  void SetWorldPressHandler(std::unique_ptr<WorldPressHandler> handler);
  // The current press of this pointer began on the interface.
  bool IsPressOnUI(int pointerId) const;

  void Input() override;
  // Lays the interface out once more for drawing, after the frame's changes.
  void Present() override;

 private:
  struct Press {
    int pointerId;
    Vec2 pressPosition;
    bool onUI;
    Ref<PointerHandler> handler;
    Ref<SceneObject> worldObject;
  };

  void Route(const InputEvent& e);
  void Begin(const InputEvent& e);
  void Drag(Press& press, const InputEvent& e);
  void End(Press press, const InputEvent& e);
  void PressWorld(Press& press, Vec2 point);
  bool Over(const Press& press, Vec2 point) const;
  Press* Find(int pointerId);

  std::unique_ptr<WorldPressHandler> world_;
  std::vector<Press> presses_;
};

}  // namespace tl
