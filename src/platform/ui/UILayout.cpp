#include "platform/ui/UILayout.h"

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"

namespace tl {
namespace {

struct RootState {
  Ref<Canvas> canvas;
  RectFrame frame;
};

struct LayoutState {
  bool dirty = true;
  uint64_t structure = 1;
  uint32_t screenVersion = 0;
  std::vector<RootState> roots;  // as the last pass saw them
  std::vector<Ref<RectTransform>> rects;
};

LayoutState& State() {
  static LayoutState state;
  return state;
}

bool SameFrame(const RectFrame& a, const RectFrame& b) {
  return a.size == b.size && a.pivot == b.pivot;
}

// Root canvases' frames follow the screen and their public settings: compare with the last.
bool RootsChanged(const std::vector<Canvas*>& roots) {
  std::vector<RootState>& last = State().roots;
  bool changed = last.size() != roots.size();
  for (size_t i = 0; !changed && i < roots.size(); ++i)
    changed = last[i].canvas.Get() != roots[i] ||
              !SameFrame(last[i].frame, RectTransform::FrameOf(roots[i]->GetObject()));
  if (!changed) return false;
  last.clear();
  for (Canvas* c : roots) last.push_back({c, RectTransform::FrameOf(c->GetObject())});
  return true;
}

}  // namespace

void UILayout::Invalidate() { State().dirty = true; }

void UILayout::StructureChanged() {
  ++State().structure;
  State().dirty = true;
}

uint64_t UILayout::Structure() { return State().structure; }

void UILayout::Track(RectTransform& rect) { State().rects.emplace_back(&rect); }

void UILayout::Untrack(RectTransform& rect) {
  std::erase_if(State().rects, [&](const Ref<RectTransform>& r) { return !r || r == &rect; });
}

bool UILayout::NeedsPass() {
  LayoutState& s = State();
  if (s.screenVersion != Screen::Version()) {
    s.screenVersion = Screen::Version();
    s.dirty = true;
  }
  // A move to another parent raises no hook: look for one.
  if (!s.dirty)
    for (const Ref<RectTransform>& r : s.rects)
      if (RectTransform* rect = r.Get(); rect && rect->TakeParentChange()) {
        StructureChanged();
        break;
      }
  return s.dirty;
}

void UILayout::Run() {
  std::vector<Canvas*> roots = Canvas::RootsInDrawOrder();
  // Roots are kept on the screen every pass: cheap, and nothing else places them.
  for (Canvas* canvas : roots) canvas->Apply();
  bool rootsChanged = RootsChanged(roots);
  if (!NeedsPass() && !rootsChanged) return;
  for (Canvas* canvas : roots) {
    SceneObject& root = canvas->GetObject();
    LayOutChildren(root, RectTransform::FrameOf(root));
  }
  // After the pass: safe area fitters change rects on the way, before laying them out.
  State().dirty = false;
}

void UILayout::LayOutChildren(SceneObject& parent, const RectFrame& frame) {
  for (auto& child : parent.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (auto* fitter = child->GetComponent<SafeAreaFitter>()) fitter->Fit();
    RectFrame own;
    if (auto* rect = child->GetComponent<RectTransform>()) {
      rect->Sync(frame);
      own = rect->FrameIn(frame);
    }
    LayOutChildren(*child, own);
  }
}

}  // namespace tl
