#pragma once
// A ribbon left behind by a moving object: while emitting it records the object's world
// position every `minVertexDistance` units, and each point fades out `time` seconds after it
// was laid. Width and colour run from the head (0) to the tail (1) by the points' age.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/render/ParticleCurves.h"
#include "platform/render/ParticleLook.h"

namespace tl {

template <class T>
class Fields;

struct TrailPoint {
  Vec3 position;
  float laidAt = 0;  // on the trail's own clock
  // False where emitting resumed: no ribbon joins it to the point before.
  bool joined = true;
};

class TrailRenderer : public Component {
 public:
  bool OnlyDraws() const override { return true; }
  static void Describe(Fields<TrailRenderer>& f);

  void Clear() { points_.clear(); }
  // Oldest first.
  const std::vector<TrailPoint>& Points() const { return points_; }
  // Seconds since a point was laid, 0 for the live head.
  float AgeOf(const TrailPoint& point) const { return clock_ - point.laidAt; }
  // The live end at the object, drawn while emitting.
  bool HasHead() const { return emitting && !points_.empty(); }
  Vec3 HeadPosition() const;
  float WidthAt(float age) const;
  Color ColorAt(float age) const;

  // Lets `deltaTime` pass: drops expired points, then records the object's position.
  void Advance(float deltaTime);

  void WhenEnabled() override;
  void WhenDisabled() override;

  float time = 0.5f;
  float startWidth = 0.3f;
  float endWidth = 0;
  std::vector<ParticleColorKey> colorGradient;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool unscaledTime = false;
  EffectBlend blend = EffectBlend::AlphaBlend;
  EffectTexture texture = EffectTexture::Band;
  // A PNG under the resources folder, by path without extension; wins over `texture`.
  std::string texturePath;

 private:
  // A point beyond this would join positions far apart in time: the oldest goes first.
  static constexpr size_t kMaxPoints = 512;

  float Share(float age) const;
  void Record();

  std::vector<TrailPoint> points_;
  float clock_ = 0;
  bool wasEmitting_ = false;
};

}  // namespace tl
