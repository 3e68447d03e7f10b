#pragma once
// Lines the developer views draw over the world for one frame: collider wireframes, the
// navigation mesh, agent paths. Added during the frame, drawn after the cameras with depth
// testing and no lighting, gone at the start of the next frame.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class Engine;
class Material;
class Mesh;
class Renderer;
struct RenderView;

class DebugLines final : public EngineSystem {
 public:
  static constexpr float kPixelWidth = 2;

  DebugLines();
  ~DebugLines() override;

  // The engine's lines, installed on first use.
  static DebugLines& Of(Engine& engine);

  void AddLine(Vec3 a, Vec3 b, Color color);
  void AddBox(Vec3 center, Vec3 halfExtents, Quat rotation, Color color);
  // Three great circles.
  void AddSphere(Vec3 center, float radius, Quat rotation, Color color);
  // `height` is end to end along the rotated local axis (0 = x, 1 = y, 2 = z).
  void AddCapsule(Vec3 center, float radius, float height, int axis, Quat rotation, Color color);
  int Count() const { return static_cast<int>(lines_.size()); }
  void Clear() { lines_.clear(); }

  // Draws the lines into the view's target over what it holds, keeping its depth.
  void Draw(Renderer& renderer, const RenderView& view);

  void Input() override { Clear(); }

 private:
  struct Line {
    Vec3 a, b;
    Color color;
  };
  void AddArc(Vec3 center, Vec3 u, Vec3 v, float radius, float fromDegrees, float degrees,
              Color color);

  std::vector<Line> lines_;
  std::unique_ptr<Mesh> mesh_;
  std::unique_ptr<Material> material_;
};

}  // namespace tl
