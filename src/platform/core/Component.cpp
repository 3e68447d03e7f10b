/*
 * Turns changes of the enabled flag and of the object's activity into lifecycle hooks, raising
 * OnCreate once and the others only when liveness really changes.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"

namespace tl {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->ActiveInHierarchy()) RefreshLiveness();
}

void Component::RefreshLiveness() {
  if (object_->ActiveInHierarchy() && !created_ && !destroyPending_) {
    created_ = true;
    OnCreate();
  }
  // OnCreate may have switched the object off.
  bool shouldLive = object_->ActiveInHierarchy() && enabled_ && !destroyPending_ && created_;
  // live_ changes before the hooks run, so a hook that toggles the component re-enters with the
  // current state.
  if (shouldLive && !live_) {
    live_ = true;
    BecameLive();
    WhenEnabled();
  } else if (!shouldLive && live_) {
    live_ = false;
    BecameDormant();
    WhenDisabled();
  }
}

void Component::BecameLive() {}
void Component::BecameDormant() {}

}  // namespace tl
