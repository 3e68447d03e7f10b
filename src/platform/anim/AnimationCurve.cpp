/*
 * Evaluates a keyed curve: the time is wrapped into the range of the keys, the segment around it
 * is found by binary search, and a Hermite blend runs between its two keys. Tangents are worked
 * out from the neighbours at each call, so keys can be edited without a rebuild step, provided
 * they stay in ascending time.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include "platform/anim/Hermite.h"
#include "platform/data/TypeInfo.h"
#include "platform/math/MathUtil.h"

namespace tl {

void CurveKey::Describe(Fields<CurveKey>& fields) {
  fields.Field("time", &CurveKey::time)
      .Field("value", &CurveKey::value)
      .Field("inTangent", &CurveKey::inTangent)
      .Field("outTangent", &CurveKey::outTangent)
      .Field("mode", &CurveKey::mode);
}

void AnimationCurve::Describe(Fields<AnimationCurve>& fields) {
  fields.Field("keys", &AnimationCurve::keys)
      .Field("preWrap", &AnimationCurve::preWrap)
      .Field("postWrap", &AnimationCurve::postWrap);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1) return keys.front().value;
  float t = WrapTime(time);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The first key later than t. The checks above put t strictly between the first and last key, so
  // b is at least 1 and in range: with keys at 0, 1 and 3, t = 1 gives b = 2 and a = 1.
  auto upper = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float v, const CurveKey& k) { return v < k.time; });
  size_t b = static_cast<size_t>(upper - keys.begin());
  size_t a = b - 1;
  float span = keys[b].time - keys[a].time;
  if (span <= 0.0f) return keys[b].value;
  float s = (t - keys[a].time) / span;
  // Slopes are per unit of time but s runs from 0 to 1, so they are scaled by the span: a slope of
  // 2 over a span of 0.5 becomes 1.
  return Hermite(keys[a].value, OutTangent(a) * span, keys[b].value, InTangent(b) * span, s);
}

float AnimationCurve::WrapTime(float time) const {
  float start = StartTime(), end = EndTime(), length = end - start;
  bool before = time < start;
  // The end itself is not wrapped, so a looping curve still reaches its last value there.
  if (!before && time <= end) return time;
  CurveWrap wrap = before ? preWrap : postWrap;
  if (length <= 0.0f || wrap == CurveWrap::Clamp) return Clamp(time, start, end);
  // With keys from 1 to 3, time 3.5 lies 2.5 past the start: Loop gives 1.5 and PingPong gives
  // 2.5.
  if (wrap == CurveWrap::Loop) return start + Repeat(time - start, length);
  return start + PingPong(time - start, length);
}

float AnimationCurve::Slope(size_t from, size_t to) const {
  float span = keys[to].time - keys[from].time;
  return span != 0.0f ? (keys[to].value - keys[from].value) / span : 0.0f;
}

float AnimationCurve::InTangent(size_t i) const {
  const CurveKey& k = keys[i];
  switch (k.mode) {
    case TangentMode::Free:
      return k.inTangent;
    case TangentMode::Linear:
      // The first key has no earlier neighbour and borrows the slope of its only segment. This
      // needs two keys, which Evaluate makes sure of.
      return i > 0 ? Slope(i - 1, i) : Slope(i, i + 1);
    case TangentMode::Smooth:
      break;
  }
  // Keys (0, 0), (1, 4) and (2, 2) give the middle one a slope of (2 - 0) / 2 = 1.
  return i > 0 && i + 1 < keys.size() ? Slope(i - 1, i + 1) : 0.0f;
}

float AnimationCurve::OutTangent(size_t i) const {
  const CurveKey& k = keys[i];
  switch (k.mode) {
    case TangentMode::Free:
      return k.outTangent;
    case TangentMode::Linear:
      return i + 1 < keys.size() ? Slope(i, i + 1) : Slope(i - 1, i);
    case TangentMode::Smooth:
      break;
  }
  return i > 0 && i + 1 < keys.size() ? Slope(i - 1, i + 1) : 0.0f;
}

AnimationCurve AnimationCurve::Constant(float value) {
  AnimationCurve c;
  c.keys.push_back({0.0f, value, 0.0f, 0.0f, TangentMode::Linear});
  return c;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  AnimationCurve c;
  c.keys.push_back({timeStart, valueStart, 0.0f, 0.0f, TangentMode::Linear});
  c.keys.push_back({timeEnd, valueEnd, 0.0f, 0.0f, TangentMode::Linear});
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  AnimationCurve c;
  // Free mode with zero slopes stays flat even if keys are later added around these two; Smooth
  // would tilt them.
  c.keys.push_back({timeStart, valueStart, 0.0f, 0.0f, TangentMode::Free});
  c.keys.push_back({timeEnd, valueEnd, 0.0f, 0.0f, TangentMode::Free});
  return c;
}

}  // namespace tl
