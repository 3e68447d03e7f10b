#pragma once
// Fits its rect to the screen's safe area once, on creation, so the interface under it keeps
// clear of notches and cut-outs.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"
#include "platform/math/Rect.h"

namespace game {

class SetSafeBounds : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<SetSafeBounds>&) {}

  void OnCreate() override;
  // In screen pixels, as last applied.
  tl::Rect SafeArea() const { return _safeArea; }

 private:
  tl::Rect _safeArea;
};

}  // namespace game
