#include "platform/ui/UILayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"

namespace tl {

void UILayout::Run() {
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    canvas->Apply();
    SceneObject& root = canvas->GetObject();
    LayOutChildren(root, RectTransform::FrameOf(root));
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
