/*
 * Turns a trail's points into a camera-facing triangle ribbon. NodesOf gathers the points and the
 * live head, then BuildTrailStrip emits two vertices per node and links each joined node to the
 * one before it.
 */
#include "platform/render/gl/TrailDrawGeometry.h"

#include <vector>

#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/ParticleDrawGeometry.h"

namespace tl {
namespace {

constexpr float kMinHeadDistance = 1e-3f;

struct Node {
  Vec3 position;
  float age;
  // Whether the ribbon connects this node to the previous one; false starts a new piece.
  bool joined;
};

std::vector<Node> NodesOf(const TrailRenderer& trail) {
  std::vector<Node> nodes;
  nodes.reserve(trail.Points().size() + 1);
  for (const TrailPoint& p : trail.Points())
    nodes.push_back({p.position, trail.AgeOf(p), p.joined});
  // A head standing on the last point would give the ribbon's end no direction.
  if (trail.HasHead() &&
      Vec3::Distance(trail.HeadPosition(), trail.Points().back().position) > kMinHeadDistance)
    nodes.push_back({trail.HeadPosition(), 0, true});
  return nodes;
}

// Along the ribbon at a node, from the neighbours it is joined to.
Vec3 Tangent(const std::vector<Node>& nodes, size_t i) {
  size_t previous = i > 0 && nodes[i].joined ? i - 1 : i;
  size_t next = i + 1 < nodes.size() && nodes[i + 1].joined ? i + 1 : i;
  return (nodes[next].position - nodes[previous].position).Normalized();
}

}  // namespace

void BuildTrailStrip(const TrailRenderer& trail, const ViewBasis& view, MeshData& out) {
  out = {};
  std::vector<Node> nodes = NodesOf(trail);
  if (nodes.size() < 2) return;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    Vec3 side = Vec3::Cross(Tangent(nodes, i), view.ToViewer(n.position)).Normalized();
    // The cross product vanishes when a node has no joined neighbour or the ribbon points straight
    // at the viewer.
    if (side == Vec3{}) side = view.up;
    Vec3 half = side * (trail.WidthAt(n.age) * 0.5f);
    // Runs from 0 at the head to 1 at the age where points expire.
    float u = trail.time > 0 ? n.age / trail.time : 0;
    Color color = trail.ColorAt(n.age);
    out.positions.insert(out.positions.end(), {n.position - half, n.position + half});
    out.uvs.insert(out.uvs.end(), {Vec2{u, 0}, Vec2{u, 1}});
    out.colors.insert(out.colors.end(), {color, color});
    // A break skips only the triangles. Its vertices are still added, so node i always owns
    // vertices 2i and 2i + 1.
    if (i == 0 || !n.joined) continue;
    // Node 1 gives a = 0 and b = 2: triangles 0, 1, 3 and 0, 3, 2.
    auto a = static_cast<uint32_t>(2 * (i - 1)), b = static_cast<uint32_t>(2 * i);
    out.indices.insert(out.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

}  // namespace tl
