#include "ui/WorldPointLabel.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"

namespace game {

void WorldPointLabel::Describe(tl::Fields<WorldPointLabel>& f) {
  f.Field("_target", &WorldPointLabel::_target).Field("_offset", &WorldPointLabel::_offset);
}

void WorldPointLabel::LateInFrame() {
  tl::SceneObject* target = _target.Get();
  tl::Camera* camera = tl::Camera::Main();
  auto* rect = GetObject().GetComponent<tl::RectTransform>();
  if (!target || !camera || !rect) return;
  tl::Vec3 v = camera->WorldToViewportPoint(target->GetTransform().Position() + _offset);
  // Behind the camera the point would mirror onto the screen, and outside play the label would
  // float over the menu's panels and the soldiers' board: park it off screen.
  Game* game = Game::Instance.Get();
  bool playing = !game || game->GameState() == Game::State::Game;
  constexpr tl::Vec2 kParked{-10, -10};
  std::optional<tl::Vec2> anchor;
  if (v.z > 0 && playing) anchor = ClearOfTheHud(*rect, {v.x, v.y});
  tl::Vec2 at = anchor.value_or(kParked);
  if (at == rect->AnchorMin() && at == rect->AnchorMax()) return;
  rect->SetAnchors(at, at);
}

// A cover moved under, or a second one reached from the first, is met by moving on down.
std::optional<tl::Vec2> WorldPointLabel::ClearOfTheHud(tl::RectTransform& rect,
                                                       tl::Vec2 anchor) const {
  tl::Vec2 screen = tl::Screen::Size();
  if (screen.x <= 0 || screen.y <= 0) return anchor;
  if (tl::ScreenCover::At({anchor.x * screen.x, anchor.y * screen.y})) return std::nullopt;
  constexpr int kCoversAtMost = 4;
  for (int i = 0; i < kCoversAtMost; ++i) {
    rect.SetAnchors(anchor, anchor);
    tl::Rect drawn = rect.ScreenRect();
    auto cover = tl::ScreenCover::Overlapping(drawn);
    if (!cover) return anchor;
    float centre = drawn.YMin() + drawn.height / 2;
    anchor.y -= (centre - (cover->YMin() - drawn.height / 2)) / screen.y;
  }
  return anchor;
}

}  // namespace game
