/*
 * Keeps a level label over a world point by projecting that point through the board camera after
 * each frame's updates. OnStart moves the label under the badge layer, so from then on it is no
 * longer a child of the soldier, and enabling, disabling and destroying must be passed on to it by
 * hand.
 */
#include "merge/CarLevel.h"

#include "merge/CarsMergeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace game::CarsMerge {

void CarLevel::Describe(tl::Fields<CarLevel>& f) {
  f.Field("_levelText", &CarLevel::_levelText).Field("_label", &CarLevel::_label);
}

void CarLevel::OnStart() {
  CarsMergeManager* board = CarsMergeManager::Instance();
  if (_label && board && board->BadgeLayer())
    _label->GetTransform().SetParent(&board->BadgeLayer()->GetTransform(), false);
  Place();
}

void CarLevel::LateInFrame() { Place(); }

void CarLevel::WhenEnabled() {
  if (_label) _label->SetActive(true);
}

void CarLevel::WhenDisabled() {
  if (_label) _label->SetActive(false);
}

// The label would otherwise outlive its soldier on the badge layer.
void CarLevel::WhenDestroyed() {
  if (_label) tl::Destroy(_label.Get());
}

void CarLevel::UpdateLevel(int level) {
  if (_levelText) _levelText->text = std::to_string(level);
}

const std::string& CarLevel::Shown() const {
  // Static, so the returned reference stays valid when there is no text.
  static const std::string none;
  return _levelText ? _levelText->text : none;
}

// Screen pixels are the overlay's world units, so the label goes straight to the point.
void CarLevel::Place() {
  // Looked up on each call, so a missing board or camera just leaves the label where it was.
  CarsMergeManager* board = CarsMergeManager::Instance();
  tl::Camera* camera = board ? board->Camera() : nullptr;
  if (!_label || !camera) return;
  tl::Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
  _label->GetTransform().SetPosition({screen.x, screen.y, 0});
}

}  // namespace game::CarsMerge
