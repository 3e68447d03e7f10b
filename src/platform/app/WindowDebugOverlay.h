#pragma once
// The developer overlay (F3): frame rate, a graph of the last frames' work time against the
// frame budget, and counts of scene objects, draw calls and navigation agents; over the world,
// the navigation mesh, agent paths and collider shapes.
#include <array>

namespace tl {

class Engine;
class UiRenderer;
struct RenderStats;

struct OverlayFigures {
  int sceneObjects = 0;
  int drawCalls = 0;
  int instances = 0;
  int navAgents = 0;
};

class WindowDebugOverlay {
 public:
  static constexpr int kHistory = 120;

  bool Visible() const { return visible_; }
  void Toggle() { visible_ = !visible_; }

  // The time from the previous frame to this one, and the part of it spent working.
  void RecordFrame(float frameSeconds, float workSeconds);
  // Averaged over the recorded frames; 0 before the first.
  float FramesPerSecond() const;

  // Also draws the world views, so call it after the cameras drew.
  static OverlayFigures Gather(Engine& engine, const RenderStats& stats);
  // `scale` is pixels per point, so the overlay keeps its size on high-DPI screens.
  void Draw(UiRenderer& ui, const OverlayFigures& figures, float scale, int targetFps) const;

 private:
  static void DrawWorldViews(Engine& engine);
  float Average(const std::array<float, kHistory>& values) const;
  void DrawGraph(UiRenderer& ui, float left, float bottom, float width, float height,
                 float budget) const;

  bool visible_ = false;
  std::array<float, kHistory> frame_{};
  std::array<float, kHistory> work_{};
  int next_ = 0;
  int count_ = 0;
};

}  // namespace tl
