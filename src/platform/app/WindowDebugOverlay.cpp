/*
 * Measures frames and draws the developer overlay. RecordFrame fills two ring buffers with frame
 * and work times, which the averages and the graph read. Gather counts what is in the scenes and,
 * on the way, draws navigation and collider lines over the world; Draw then puts the panel, text
 * and graph on top, so Gather has to come first. Gather also needs the interface pass to be open,
 * because DrawWorldViews ends it to draw the lines and begins it again afterwards.
 */
#include "platform/app/WindowDebugOverlay.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/DebugLines.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/gl/UiRenderer.h"

namespace tl {
namespace {

constexpr Color kPanel{0, 0, 0, 0.6f};
constexpr Color kBudgetLine{1, 1, 1, 0.5f};
constexpr Color kWithinBudget{0.3f, 0.85f, 0.35f, 1};
constexpr Color kOverBudget{1, 0.7f, 0.2f, 1};
constexpr Color kFarOverBudget{1, 0.25f, 0.2f, 1};
constexpr Color kNavMesh{0.2f, 0.8f, 1, 1};
constexpr Color kAgentPath{1, 0.9f, 0.2f, 1};
constexpr Color kSolid{0.3f, 1, 0.3f, 1};
constexpr Color kTrigger{1, 0.5f, 0.1f, 1};
// Lifts the navigation mesh's edges off the ground they were baked from, so they stay visible.
constexpr Vec3 kNavLift{0, 0.03f, 0};

// Counts the object itself and everything below it: a root with two childless children gives 3.
int CountObjects(const SceneObject& object) {
  int n = 1;
  for (auto& child : object.Children()) n += CountObjects(*child);
  return n;
}

void Fill(UiRenderer& ui, Rect rect, Color color) {
  UiImage image;
  image.rect = rect;
  image.color = color;
  ui.Draw(image);
}

void AddNavigation(DebugLines& lines, const NavDebugGeometry& nav) {
  // The vertices come as a flat list, three to a triangle. The bound i + 2 leaves out an
  // incomplete last triple, and (e + 1) % 3 closes each triangle with the edges 0-1, 1-2 and 2-0.
  const std::vector<Vec3>& t = nav.meshTriangles;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    for (size_t e = 0; e < 3; ++e)
      lines.AddLine(t[i + e] + kNavLift, t[i + (e + 1) % 3] + kNavLift, kNavMesh);
  // A path of n points gives n - 1 segments, so an empty path or a single point draws nothing.
  for (const std::vector<Vec3>& path : nav.agentPaths)
    for (size_t i = 1; i < path.size(); ++i)
      lines.AddLine(path[i - 1] + kNavLift, path[i] + kNavLift, kAgentPath);
}

void AddCollider(DebugLines& lines, const Collider& collider) {
  Shape s = collider.WorldShape();
  ShapePose pose = collider.WorldPose();
  Color color = collider.IsTrigger() ? kTrigger : kSolid;
  switch (s.kind) {
    case Shape::Kind::Box:
      return lines.AddBox(pose.position, s.halfExtents, pose.rotation, color);
    case Shape::Kind::Sphere:
      return lines.AddSphere(pose.position, s.radius, pose.rotation, color);
    case Shape::Kind::Capsule:
      return lines.AddCapsule(pose.position, s.radius, s.height, s.axis, pose.rotation, color);
  }
}

}  // namespace

void WindowDebugOverlay::RecordFrame(float frameSeconds, float workSeconds) {
  // next_ is the slot to write and wraps after 120 frames, when the oldest entry is overwritten;
  // count_ stops at 120. The two arrays share the index, so a slot describes one frame in both.
  frame_[next_] = frameSeconds;
  work_[next_] = workSeconds;
  next_ = (next_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
}

float WindowDebugOverlay::Average(const std::array<float, kHistory>& values) const {
  if (count_ == 0) return 0;
  float sum = 0;
  // The filled slots are 0 to count_ - 1 before and after the buffer wraps, and their order does
  // not matter to a sum.
  for (int i = 0; i < count_; ++i) sum += values[i];
  return sum / count_;
}

float WindowDebugOverlay::FramesPerSecond() const {
  // The times are averaged, not the rates: frames of 10 and 30 ms average 20 ms and show as 50
  // fps, where averaging 100 and 33 fps would show about 67.
  float frame = Average(frame_);
  return frame > 0 ? 1 / frame : 0;
}

OverlayFigures WindowDebugOverlay::Gather(Engine& engine, const RenderStats& stats) {
  OverlayFigures f;
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (auto& root : scene->Roots()) f.sceneObjects += CountObjects(*root);
  // Shadow passes issue draw calls of their own, so the figure shown includes them.
  f.drawCalls = stats.drawCalls + stats.shadowDrawCalls;
  f.instances = stats.instances;
  NavigationSystem* nav = engine.GetSystem<NavigationSystem>();
  // Without a navigation system or a crowd the count stays 0.
  if (nav && nav->Crowd()) f.navAgents = nav->Crowd()->Count();
  DrawWorldViews(engine);
  return f;
}

// Navigation and colliders over the main camera's picture, under the panel.
void WindowDebugOverlay::DrawWorldViews(Engine& engine) {
  auto* render = engine.GetSystem<RenderSystem>();
  Camera* camera = Camera::Main();
  // Nothing is drawn without a render system or a main camera, or when that camera has a target
  // with a nonzero id.
  if (!render || !camera || camera->target.id != 0) return;
  DebugLines& lines = DebugLines::Of(engine);
  if (NavigationSystem* nav = engine.GetSystem<NavigationSystem>())
    AddNavigation(lines, nav->DebugGeometry());
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (auto& root : scene->Roots())
      for (Collider* collider : root->GetComponentsInChildren<Collider>())
        if (collider->InWorld()) AddCollider(lines, *collider);
  RenderView view;
  view.view = camera->ViewMatrix();
  view.projection = camera->ProjectionMatrix();
  view.viewport = camera->viewport;
  // The lines need the scene's pipeline state, the panel the interface's.
  render->Ui().End();
  lines.Draw(render->GetRenderer(), view);
  render->Ui().Begin();
}

void WindowDebugOverlay::Draw(UiRenderer& ui, const OverlayFigures& figures, float scale,
                              int targetFps) const {
  // At scale 1 the margin is 8, the three text lines take 14 * 1.25 * 3 = 52.5 and the graph 48;
  // with three margins the panel is 124.5 high. The y axis points up, so the layout is worked out
  // downward from the top of the screen.
  float margin = 8 * scale, width = 300 * scale, fontSize = 14 * scale;
  float textHeight = fontSize * 1.25f * 3, graphHeight = 48 * scale;
  float top = static_cast<float>(Screen::Height()) - margin;
  Rect panel{margin, top - textHeight - graphHeight - 3 * margin, width, 0};
  panel.height = top - panel.y;
  Fill(ui, panel, kPanel);

  UiText text;
  text.rect = {panel.x + margin, top - margin - textHeight, width - 2 * margin, textHeight};
  text.fontSize = fontSize;
  text.wrap = false;
  text.text = fmt::format(
      "{:.0f} fps   {:.1f} ms, work {:.1f} ms\nobjects {}   draw calls {} ({} instances)\n"
      "nav agents {}",
      FramesPerSecond(), Average(frame_) * 1000, Average(work_) * 1000, figures.sceneObjects,
      figures.drawCalls, figures.instances, figures.navAgents);
  ui.Draw(text);

  // A target of 60 gives a budget of about 16.7 ms; a target of zero or less is treated as 60,
  // which also avoids dividing by zero.
  float budget = 1.0f / static_cast<float>(targetFps > 0 ? targetFps : 60);
  DrawGraph(ui, panel.x + margin, panel.y + margin, width - 2 * margin, graphHeight, budget);
}

// Bars of work time, oldest on the left; the line across the middle is the frame budget.
void WindowDebugOverlay::DrawGraph(UiRenderer& ui, float left, float bottom, float width,
                                   float height, float budget) const {
  float bar = width / kHistory;
  for (int i = 0; i < count_; ++i) {
    // Starts at the oldest entry: with a full buffer and next_ at 5, the first bar reads slot 5.
    // Adding kHistory keeps the index from going negative, since next_ - count_ can be as low as
    // -120.
    int slot = (next_ - count_ + i + kHistory) % kHistory;
    float share = work_[slot] / budget;
    Color color = share <= 1 ? kWithinBudget : share <= 2 ? kOverBudget : kFarOverBudget;
    // Half the share puts the budget at mid-height. Work of 1.5 budgets fills three quarters of
    // the graph, 2 budgets or more fill it, and even an idle frame shows one pixel.
    float h = std::max(1.0f, std::min(share * 0.5f, 1.0f) * height);
    // A part-filled history sits against the right edge: with 30 frames the first bar stands at
    // position 90.
    Fill(ui, {left + (kHistory - count_ + i) * bar, bottom, std::max(bar - 1, 1.0f), h}, color);
  }
  Fill(ui, {left, bottom + height * 0.5f, width, std::max(1.0f, height / 48)}, kBudgetLine);
}

}  // namespace tl
