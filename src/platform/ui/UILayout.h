#pragma once
// Lays out every enabled root canvas: canvases first, then each rect under its parent,
// top-down, fitting safe areas on the way. Inactive subtrees wait until they are shown (their
// own queries still lay them out on demand).
namespace tl {

class SceneObject;
struct RectFrame;

class UILayout {
 public:
  static void Run();

 private:
  static void LayOutChildren(SceneObject& parent, const RectFrame& frame);
};

}  // namespace tl
