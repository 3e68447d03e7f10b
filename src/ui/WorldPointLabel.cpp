#include "ui/WorldPointLabel.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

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
  tl::Vec2 anchor = v.z > 0 && playing ? tl::Vec2{v.x, v.y} : tl::Vec2{-10, -10};
  if (anchor == rect->AnchorMin() && anchor == rect->AnchorMax()) return;
  rect->SetAnchors(anchor, anchor);
}

}  // namespace game
