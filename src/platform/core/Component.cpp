#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tl {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->ActiveInHierarchy()) Engine::Current().ComponentLiveness(*this);
}

void Component::BecameLive() {}
void Component::BecameDormant() {}

}  // namespace tl
