#pragma once
// How often a character's drawing-only bones are posed, from where the main camera sees it.
// Near and in view, every frame, so that what the player looks at moves as before; far away,
// every other frame; out of view, every fourth; while nothing draws, never. The animator steps
// its states and raises its events every frame whatever the rate, and poses every frame the
// bones that something besides drawing reads (a muzzle), so gameplay does not depend on it.
#include <cstdint>
#include <optional>

#include "platform/math/Vec.h"
#include "platform/render/Frustum.h"

namespace tl {

class Camera;

class PoseLod {
 public:
  static constexpr int kNever = 0;

  // Once a frame, before the animators ask. Drawn without a camera, every character counts as
  // near and in view.
  void Look(bool drawn, const Camera* camera);
  // Every how many frames a character standing at `position` poses its drawing-only bones;
  // kNever while nothing draws.
  int Interval(Vec3 position) const;
  // Whether a character whose interval is `interval` and whose phase is `phase` poses them in
  // frame `frame`. Characters of different phases take turns, so a crowd spreads its cost.
  static bool PosesIn(uint64_t frame, uint32_t phase, int interval);

  float nearDistance = 24;  // metres from the camera; the low-detail models start there too
  int farInterval = 2;
  int outOfViewInterval = 4;
  // Metres around a character's origin that it and its shadow cover: a character just outside
  // the view whose shadow falls inside still counts as in view.
  float reach = 4;

 private:
  bool drawn_ = false;
  Vec3 eye_;
  std::optional<Frustum> view_;
};

}  // namespace tl
