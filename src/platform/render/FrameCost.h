#pragma once
// What the last windowed frame cost: the real seconds spent on its events, update and drawing,
// without the frame limiter's wait. A frame that keeps up and one with room to spare look the
// same in the frame time; this tells them apart. Headless runs measure nothing.
namespace tl {

class FrameCost {
 public:
  static void Record(float workSeconds);
  // Negative until a windowed frame was measured.
  static float LastWorkSeconds();
};

}  // namespace tl
