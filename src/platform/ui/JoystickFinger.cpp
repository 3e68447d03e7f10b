#include "platform/ui/JoystickFinger.h"

#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace tl {

bool JoystickFinger::Hold(Vec2 direction) {
  FloatingJoystick* stick = FloatingJoystick::Current();
  if (!stick) return false;
  auto* rect = stick->GetObject().GetComponent<RectTransform>();
  RectTransform* background = stick->background.Get();
  if (!rect || !background) return false;
  if (direction.Length() > 1) direction = direction.Normalized();
  float radius = background->ScreenRect().width * 0.5f * stick->handleRange;
  if (!held_) {
    centre_ = PressPoint(rect->ScreenRect());
    input_.Press(centre_, kPointer);
    held_ = true;
  }
  input_.MoveTo(centre_ + direction * radius, 1, kPointer);
  return true;
}

// Low in the area and off the middle, where a thumb rests: the hero at the screen's centre
// stays in view, and so do the HUD buttons above the area.
Vec2 JoystickFinger::PressPoint(Rect area) {
  return {area.x + area.width * 0.5f, area.y + area.height * kPressHeight};
}

void JoystickFinger::Release() {
  if (held_) input_.Release(kPointer);
  held_ = false;
}

}  // namespace tl
