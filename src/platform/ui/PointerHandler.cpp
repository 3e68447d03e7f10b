/*
 * Combines a handler's live state, its own Interactable() and its canvas groups' answer.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/ui/CanvasGroup.h"

namespace tl {

bool PointerHandler::AcceptsPresses() const {
  return IsActiveAndEnabled() && Interactable() && CanvasGroup::InteractableAt(GetObject());
}

}  // namespace tl
