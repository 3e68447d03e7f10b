#pragma once
// A curve of keys that designers set and code samples by time (camera shake, fades, falloffs).
// A plain value type: its fields are public so data can describe and load it.
#include <cstddef>
#include <vector>

namespace tl {

template <class T>
class Fields;

// How a curve continues before its first and after its last key.
enum class CurveWrap { Clamp, Loop, PingPong };

// Where a key's tangents come from.
enum class TangentMode {
  Smooth,  // through the neighbours; flat at the first and last key
  Linear,  // towards each neighbour, so segments are straight
  Free,    // inTangent and outTangent as given
};

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;  // slope (value per second) arriving at the key; Free mode only
  float outTangent = 0;
  TangentMode mode = TangentMode::Smooth;

  static void Describe(Fields<CurveKey>& fields);
};

struct AnimationCurve {
  std::vector<CurveKey> keys;  // ascending time
  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

  static void Describe(Fields<AnimationCurve>& fields);

  // 0 without keys; the key's value with one.
  float Evaluate(float time) const;
  float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  static AnimationCurve Constant(float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

 private:
  float WrapTime(float time) const;
  float InTangent(std::size_t i) const;
  float OutTangent(std::size_t i) const;
  float Slope(std::size_t from, std::size_t to) const;
};

}  // namespace tl
