/*
 * Keeps the points laid behind a moving object and answers width and colour for a point's age.
 * Advance drives it: it moves the trail's own clock, drops the points that clock has expired, then
 * lets Record lay a new one. Enabling registers the trail with the current engine's particle
 * system manager and starts it empty.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleSystemManager.h"

namespace tl {

void TrailRenderer::Describe(Fields<TrailRenderer>& f) {
  f.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("colorGradient", &TrailRenderer::colorGradient)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("unscaledTime", &TrailRenderer::unscaledTime)
      .Field("blend", &TrailRenderer::blend)
      .Field("texture", &TrailRenderer::texture)
      .Field("texturePath", &TrailRenderer::texturePath);
}

void TrailRenderer::WhenEnabled() {
  ParticleSystemManager::Of(Engine::Current()).Register(*this);
  // A trail that was hidden must not draw a streak from where it was back then.
  points_.clear();
  wasEmitting_ = false;
}

void TrailRenderer::WhenDisabled() {
  if (ParticleSystemManager* manager = ParticleSystemManager::Find()) manager->Unregister(*this);
}

Vec3 TrailRenderer::HeadPosition() const { return GetTransform().Position(); }

// With a time of 0.5, an age of 0.125 gives 0.25. A zero or negative time gives 1, the tail's
// look, without dividing by zero.
float TrailRenderer::Share(float age) const { return time > 0 ? Clamp01(age / time) : 1; }

float TrailRenderer::WidthAt(float age) const {
  return LerpUnclamped(startWidth, endWidth, Share(age));
}

Color TrailRenderer::ColorAt(float age) const {
  return EvaluateGradient(colorGradient, Share(age));
}

void TrailRenderer::Advance(float deltaTime) {
  clock_ += std::max(deltaTime, 0.0f);
  std::erase_if(points_, [&](const TrailPoint& p) { return AgeOf(p) >= time; });
  if (emitting) Record();
  // Set after Record, which needs the previous step's value to notice that emitting has resumed.
  wasEmitting_ = emitting;
}

void TrailRenderer::Record() {
  Vec3 at = GetTransform().Position();
  bool resumed = !wasEmitting_;
  // Distance runs from the last stored point, not the last frame's position, so slow movement adds
  // up until it earns a point.
  if (!resumed && !points_.empty() &&
      Vec3::Distance(points_.back().position, at) < minVertexDistance)
    return;
  if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({at, clock_, !resumed && !points_.empty()});
}

}  // namespace tl
