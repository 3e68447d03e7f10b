#pragma once
// A kinematic body: the game places it directly; nothing simulates it. Its colliders (on
// its object and below) count as moved on purpose, so their touches with solids are reported.
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class Rigidbody : public Component {
 public:
  Vec3 Position() const;
  Quat Rotation() const;
  // Takes effect at once: a query right after sees the body there.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  void RefreshColliders();
};

}  // namespace tl
