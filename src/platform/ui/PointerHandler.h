#pragma once
// An interface component that takes presses: a press on a raycast target goes to the nearest
// handler on its object or above it. The handler that took a press follows that pointer until
// it is released, wherever it goes.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tl {

struct UIPointerEvent {
  int pointerId = 0;
  Vec2 position;           // screen pixels
  Vec2 pressPosition;      // where the press began
  bool over = false;       // the pointer is over this handler now (nothing above it)
  bool cancelled = false;  // the press ended without a release (focus lost)
};

class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const UIPointerEvent& e) { (void)e; }
  virtual void OnPointerDrag(const UIPointerEvent& e) { (void)e; }
  // Also when the handler stopped being interactable meanwhile, so it can let go.
  virtual void OnPointerUp(const UIPointerEvent& e) { (void)e; }

  // Live, interactable itself and under interactable canvas groups.
  bool AcceptsPresses() const;

 protected:
  PointerHandler() = default;
  virtual bool Interactable() const { return true; }
};

}  // namespace tl
