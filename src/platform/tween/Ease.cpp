/*
 * Maps linear progress to eased progress with pure functions that share only constants.
 * EaseValue() selects the curve, and helpers cover whole families, some taking the Ease again to
 * pick the in, out or in-out form. Only the Expo and Elastic helpers pin an out-of-range t to 0 or
 * 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace tl {
namespace {

constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kBack = 1.70158;
// In-out halves are drawn at half height, so the larger constant keeps their overshoot near 0.1,
// about what kBack gives a single curve.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2 * kPiDouble / 3;
constexpr double kElasticInOut = 2 * kPiDouble / 4.5;

double Pow(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Power curves share one shape: t^n in, mirrored out, halves joined in-out.
double PowIn(double t, int n) { return Pow(t, n); }
double PowOut(double t, int n) { return 1 - Pow(1 - t, n); }
// With n = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; both halves
// meet at 0.5.
double PowInOut(double t, int n) { return t < 0.5 ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2; }

double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

double Expo(Ease ease, double t) {
  // The ends are returned exactly because the formulas only come close: InExpo at 0 would give
  // 2^-10, about 0.001.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    default:
      return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
  }
}

// A sine under an exponential envelope. The phase offsets make the pieces fit: OutElastic near t =
// 0 has sin(-0.75 * 2 pi / 3) = -1, which cancels the + 1.
double Elastic(Ease ease, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * kElastic) + 1;
    default: {
      double s = std::sin((20 * t - 11.125) * kElasticInOut);
      return t < 0.5 ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
    }
  }
}

double Back(Ease ease, double t) {
  switch (ease) {
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    default: {
      constexpr double c = kBackInOut;
      if (t < 0.5) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      double u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
  }
}

// Needs t in [0, 1]: at t = 1.1 InCirc would take the root of -0.21 and return NaN.
double Circ(Ease ease, double t) {
  switch (ease) {
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    default:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
  }
}

}  // namespace

double EaseValue(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPiDouble / 2);
    case Ease::OutSine:
      return std::sin(t * kPiDouble / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPiDouble * t)) / 2;
    case Ease::InQuad:
      return PowIn(t, 2);
    case Ease::OutQuad:
      return PowOut(t, 2);
    case Ease::InOutQuad:
      return PowInOut(t, 2);
    case Ease::InCubic:
      return PowIn(t, 3);
    case Ease::OutCubic:
      return PowOut(t, 3);
    case Ease::InOutCubic:
      return PowInOut(t, 3);
    case Ease::InQuart:
      return PowIn(t, 4);
    case Ease::OutQuart:
      return PowOut(t, 4);
    case Ease::InOutQuart:
      return PowInOut(t, 4);
    case Ease::InQuint:
      return PowIn(t, 5);
    case Ease::OutQuint:
      return PowOut(t, 5);
    case Ease::InOutQuint:
      return PowInOut(t, 5);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
      return Expo(ease, t);
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc:
      return Circ(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return Back(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, t);
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only when ease holds a value outside the enumerators; progress then stays linear.
  return t;
}

}  // namespace tl
