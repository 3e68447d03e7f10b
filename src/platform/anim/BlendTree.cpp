/*
 * Turns an input point into one weight per child, adding up to 1. Prepare() must run after the
 * children change: it sorts them along x for 1D or by angle for 2D, and sets a child at the origin
 * apart as the centre. Weights() then blends the two neighbours of the input, in 2D with the
 * centre taking what they leave.
 */
#include "platform/anim/BlendTree.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

constexpr float kCentreRadius = 1e-5f;

float AngleOf(Vec2 v) { return std::atan2(v.y, v.x); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void BlendTree::Prepare() {
  order_.clear();
  centre_ = -1;
  for (size_t i = 0; i < children.size(); ++i) {
    bool centre = children[i].position.Length() < kCentreRadius;
    // Only the first child at the origin becomes the centre. In 1D a child at 0 is a point like
    // the others.
    if (type == BlendType::Directional2D && centre && centre_ < 0) {
      centre_ = static_cast<int>(i);
    } else {
      order_.push_back(static_cast<int>(i));
    }
  }
  auto key = [this](int i) {
    Vec2 p = children[static_cast<size_t>(i)].position;
    return type == BlendType::Linear1D ? p.x : AngleOf(p);
  };
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return key(a) < key(b); });
}

void BlendTree::Weights(Vec2 input, std::vector<float>& out) const {
  out.assign(children.size(), 0.0f);
  // Weights1D takes size() - 1 of an unsigned count, which would wrap around with no children.
  if (children.empty()) return;
  if (type == BlendType::Linear1D) {
    Weights1D(input.x, out);
  } else {
    Weights2D(input, out);
  }
}

void BlendTree::Weights1D(float x, std::vector<float>& out) const {
  auto at = [this](size_t k) { return children[static_cast<size_t>(order_[k])].position.x; };
  size_t last = order_.size() - 1;
  if (x <= at(0)) {
    out[static_cast<size_t>(order_[0])] = 1;
    return;
  }
  for (size_t k = 0; k < last; ++k) {
    // Points at 0, 2 and 6 with x = 3: the first span ends at 2 and is passed over, the second
    // gives s = (3 - 2) / (6 - 2) = 0.25, so the weights are 0, 0.75 and 0.25.
    if (x > at(k + 1)) continue;
    float s = InverseLerp(at(k), at(k + 1), x);
    out[static_cast<size_t>(order_[k])] = 1 - s;
    out[static_cast<size_t>(order_[k + 1])] = s;
    return;
  }
  out[static_cast<size_t>(order_[last])] = 1;
}

void BlendTree::Weights2D(Vec2 input, std::vector<float>& out) const {
  if (order_.empty()) {
    out[static_cast<size_t>(centre_)] = 1;
    return;
  }
  // An input at the origin has no direction, so no neighbours can be chosen.
  if (input.Length() < kCentreRadius) {
    if (centre_ >= 0) {
      out[static_cast<size_t>(centre_)] = 1;
    } else {
      for (int i : order_) out[static_cast<size_t>(i)] = 1.0f / static_cast<float>(order_.size());
    }
    return;
  }
  if (order_.size() == 1) {
    WeightsAlong(order_[0], input, out);
    return;
  }
  // The two neighbouring directions around the input, going counter-clockwise.
  float angle = AngleOf(input);
  size_t n = order_.size(), hi = 0;
  while (hi < n && AngleOf(children[static_cast<size_t>(order_[hi])].position) < angle) ++hi;
  // Both indices wrap around the circle: with children at -90, 0, 90 and 180 degrees and an input
  // at -135, hi is 0, which pairs the child at 180 with the one at -90.
  int a = order_[(hi + n - 1) % n], b = order_[hi % n];
  Vec2 pa = children[static_cast<size_t>(a)].position,
       pb = children[static_cast<size_t>(b)].position;
  float det = Cross(pa, pb);
  if (det <= 1e-6f) {
    // The neighbours span half a turn or more: follow the nearer one alone.
    float da = std::fabs(DeltaAngle(angle * kRad2Deg, AngleOf(pa) * kRad2Deg));
    float db = std::fabs(DeltaAngle(angle * kRad2Deg, AngleOf(pb) * kRad2Deg));
    WeightsAlong(da <= db ? a : b, input, out);
    return;
  }
  // input = wa * pa + wb * pb; what is left goes to the centre.
  float wa = std::max(0.0f, Cross(input, pb) / det), wb = std::max(0.0f, Cross(pa, input) / det);
  float sum = wa + wb;
  // With pa = (1, 0), pb = (0, 1) and a centre, the input (0.25, 0.5) gives 0.25 and 0.5 and
  // leaves 0.25 to the centre. The input (1, 1) gives a sum of 2 and is scaled back to 0.5 each.
  if (sum > 1.0f || centre_ < 0) {
    wa /= sum;
    wb /= sum;
  } else {
    out[static_cast<size_t>(centre_)] = 1 - sum;
  }
  out[static_cast<size_t>(a)] += wa;
  out[static_cast<size_t>(b)] += wb;
}

void BlendTree::WeightsAlong(int direction, Vec2 input, std::vector<float>& out) const {
  Vec2 p = children[static_cast<size_t>(direction)].position;
  // The input is projected onto the direction: p = (2, 0) and input (1, 3) give 2 / 4 = 0.5. An
  // input pointing away clamps to 0 and leaves everything to the centre; without a centre the
  // child takes full weight.
  float w = centre_ < 0 ? 1.0f : Clamp01(Vec2::Dot(input, p) / p.LengthSquared());
  out[static_cast<size_t>(direction)] = w;
  if (centre_ >= 0) out[static_cast<size_t>(centre_)] = 1 - w;
}

}  // namespace tl
