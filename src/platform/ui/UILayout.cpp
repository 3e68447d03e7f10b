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

// More rects changed than this in one frame lay everything out instead.
constexpr size_t kMaxChangedRects = 64;

struct LayoutState {
  bool dirty = true;  // everything lays out at the next pass
  uint64_t changes = 1;
  std::vector<Ref<RectTransform>> changed;  // rects whose children lay out at the next pass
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
  ++State().changes;
  last.clear();
  for (Canvas* c : roots) last.push_back({c, RectTransform::FrameOf(c->GetObject())});
  return true;
}

}  // namespace

void UILayout::Invalidate() {
  ++State().changes;
  State().dirty = true;
}

void UILayout::Invalidate(RectTransform& changed) {
  LayoutState& s = State();
  if (s.dirty) return;
  if (s.changed.size() >= kMaxChangedRects) {
    s.dirty = true;
    s.changed.clear();
    return;
  }
  for (const Ref<RectTransform>& r : s.changed)
    if (r == &changed) return;
  s.changed.emplace_back(&changed);
}

void UILayout::StructureChanged() {
  ++State().structure;
  ++State().changes;
  State().dirty = true;
}

uint64_t UILayout::Structure() { return State().structure; }

uint64_t UILayout::Changes() { return State().changes; }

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
  LayoutState& s = State();
  if (!NeedsPass() && !rootsChanged) {
    LayOutChanged(roots);
    return;
  }
  s.changed.clear();
  for (Canvas* canvas : roots) {
    SceneObject& root = canvas->GetObject();
    LayOutChildren(root, RectTransform::FrameOf(root));
  }
  // After the pass: safe area fitters change rects on the way, before laying them out.
  s.dirty = false;
  s.changed.clear();
}

// The children of the rects that changed, as the full pass would lay them out: only those shown
// under an enabled root canvas, in the frame their own rect has now.
void UILayout::LayOutChanged(const std::vector<Canvas*>& roots) {
  std::vector<Ref<RectTransform>> changed;
  changed.swap(State().changed);
  for (const Ref<RectTransform>& r : changed) {
    RectTransform* rect = r.Get();
    if (!rect || !rect->GetObject().ActiveInHierarchy()) continue;
    bool laidOut = false;
    for (const SceneObject* o = &rect->GetObject(); o && !laidOut; o = o->Parent())
      for (Canvas* canvas : roots) laidOut = laidOut || &canvas->GetObject() == o;
    if (laidOut) LayOutChildren(rect->GetObject(), RectTransform::FrameOf(rect->GetObject()));
  }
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
