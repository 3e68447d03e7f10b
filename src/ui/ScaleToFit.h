#pragma once
// Shrinks a panel laid out for the portrait reference so it fits its parent on any screen
// shape: a wide screen gets the same layout as a centred column. It never grows.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class ScaleToFit : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<ScaleToFit>& f);
  void LateInFrame() override;
  // The scale that fits `size` into `room`, at most 1.
  static float FitScale(tl::Vec2 size, tl::Vec2 room);

 private:
  tl::Vec2 _size{1080, 1920};
  tl::Vec2 _lastRoom;
};

}  // namespace game
