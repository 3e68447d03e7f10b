#pragma once
// A headless engine with the input and UI systems installed, the screen at its 1080x1920
// default, and small builders for interface trees.
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/ViewSystems.h"
#include "support/EngineTestContext.h"

namespace tl::test {

struct RectSpec {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 position;
  Vec2 pivot{0.5f, 0.5f};
};

class ViewTestContext {
 public:
  ViewTestContext() : systems_(InstallViewSystems(ctx_.engine())) {}
  ~ViewTestContext() { Screen::ResetToDefaults(); }

  Engine& engine() { return ctx_.engine(); }
  InputSystem& input() { return *systems_.input; }
  UISystem& ui() { return *systems_.ui; }
  ScriptedInput& script() { return systems_.input->Script(); }
  void Step(int frames = 1) { ctx_.Step(frames); }

  Canvas* MakeCanvas(const char* name = "Canvas") {
    return SceneObject::Create(name)->AddComponent<Canvas>();
  }
  static RectTransform* MakeRect(const char* name, SceneObject& parent, const RectSpec& s) {
    auto* r = SceneObject::Create(name, &parent)->AddComponent<RectTransform>();
    r->SetAnchors(s.anchorMin, s.anchorMax);
    r->SetPivot(s.pivot);
    r->SetSizeDelta(s.sizeDelta);
    r->SetAnchoredPosition(s.position);
    return r;
  }
  static Image* MakeImage(const char* name, SceneObject& parent, const RectSpec& s) {
    return MakeRect(name, parent, s)->GetObject().AddComponent<Image>();
  }

 private:
  // Tests may change the screen before the engine exists; start each from the default.
  struct ScreenReset {
    ScreenReset() { Screen::ResetToDefaults(); }
  } screenReset_;
  EngineTestContext ctx_;
  ViewSystems systems_;
};

// Corners of a full stretch.
inline constexpr RectSpec kFill{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}};

}  // namespace tl::test
