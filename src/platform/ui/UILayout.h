#pragma once
// Lays out every enabled root canvas: canvases first, then each rect under its parent,
// top-down, fitting safe areas on the way. Inactive subtrees wait until they are shown (their
// own queries still lay them out on demand).
//
// A pass runs only when something it depends on changed: a rect's fields, the screen or its
// safe area, a root canvas's frame, or the interface's structure (rects and canvases made,
// shown, hidden, destroyed or moved to another parent). A move made through a Transform needs
// no pass: the rect takes it in at its next query or pass. When only a few rects' fields
// changed (a marker placed every frame), only the subtrees under them are laid out.
#include <cstdint>
#include <vector>

namespace tl {

class Canvas;
class SceneObject;
class RectTransform;
struct RectFrame;

class UILayout {
 public:
  static void Run();

  // Something every rect may depend on changed: the next pass lays everything out.
  static void Invalidate();
  // A rect's fields changed (it has synced itself): the next pass lays out only its children,
  // unless it has to lay out everything anyway.
  static void Invalidate(RectTransform& changed);
  // Components were added, removed, shown or hidden: cached lookups are stale too.
  static void StructureChanged();
  // Bumped by StructureChanged; rects keep their component lookups until it moves.
  static uint64_t Structure();
  // Bumped by changes any rect may depend on: a whole-interface invalidation, a change of
  // structure, a root canvas's new frame. A rect's own fields have their own version.
  static uint64_t Changes();

  // Rects that are live, watched for a change of parent.
  static void Track(RectTransform& rect);
  static void Untrack(RectTransform& rect);

 private:
  static bool NeedsPass();
  static void LayOutChanged(const std::vector<Canvas*>& roots);
  static void LayOutChildren(SceneObject& parent, const RectFrame& frame);
};

}  // namespace tl
