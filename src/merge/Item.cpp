/*
 * Keeps one soldier in step with its resting place and scale, which Initialize records and the
 * tweens work from. Touch starts a drag, EveryFrame carries the soldier along while it lasts, and
 * Detouch ends it, either flying home or leaving the next move to the caller. Swap gives the
 * soldier a new resting place and flies there by the same path. Initialize has to come first,
 * since the other methods measure from what it stores.
 */
#include "merge/Item.h"

#include "merge/CarLevel.h"
#include "merge/CarsMergeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Plane.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundsManager.h"

namespace game::CarsMerge {
namespace {

constexpr float kDropHeight = 3;
constexpr float kDropTime = 0.5f;
constexpr float kSquashTime = 0.15f;
constexpr float kAppearTime = 0.3f;
constexpr float kPunch = 0.2f;
constexpr float kPunchTime = 0.3f;

}  // namespace

void Item::Initialize(int level, bool animated, bool main) {
  Id = level;
  tl::Transform& t = GetTransform();
  _localScale = t.LocalScale();
  _basePosition = t.Position();
  if (main) {
    // Moved out from under the soldier, the badge no longer follows its squashes and drags, and
    // WhenDestroyed has to remove it separately.
    if (CarLevel* badge = GetObject().GetComponentInChildren<CarLevel>(true)) {
      badge->GetTransform().SetParent(t.Parent(), true);
      _carLevel = badge;
    }
  }
  if (animated && main) {
    PlayDropDown();
  } else if (animated) {
    t.SetLocalScale(tl::Vec3::Zero());
    tl::Tweens::Scale(t, _localScale, kAppearTime).SetEase(tl::Ease::OutBounce);
  }
  int layer = tl::Layers::NameToLayer("Merge Renderer");
  // A negative index leaves the object's layers as they are.
  if (layer >= 0) GetObject().SetLayerRecursively(layer);
}

void Item::PlayDropDown() {
  tl::Transform& t = GetTransform();
  t.SetPosition(_basePosition + tl::Vec3::Up() * kDropHeight);
  tl::Vec3 s = _localScale;
  // OnDropDown fires when the 0.5 s fall ends, before the three squash steps. A resting scale of 2
  // goes to (2.4, 1.6, 2.4), then (1.8, 2.2, 1.8), then back to 2.
  tl::Tweens::NewSequence(*this)
      .Append(tl::Tweens::Move(t, _basePosition, kDropTime)
                  .SetEase(tl::Ease::InQuad)
                  .OnComplete([this] { OnDropDown.Invoke(); }))
      .Append(tl::Tweens::Scale(t, tl::Vec3::Scale(s, {1.2f, 0.8f, 1.2f}), kSquashTime))
      .Append(tl::Tweens::Scale(t, tl::Vec3::Scale(s, {0.9f, 1.1f, 0.9f}), kSquashTime))
      .Append(tl::Tweens::Scale(t, s, kSquashTime));
}

void Item::Touch() {
  tl::Transform& t = GetTransform();
  tl::Tweens::Kill(t);
  // The drop sequence belongs to the component and other tweens to the transform, so both are
  // killed before the scale is reset.
  tl::Tweens::Kill(*this);
  t.SetLocalScale(_localScale);
  tl::Tweens::PunchScale(t, _localScale * kPunch, kPunchTime, 10, 1);
  _drag = true;
  tl::Vec3 point;
  // Keeps the soldier from jumping to the pointer: grabbed at x 2.3 with its base at 2, the offset
  // is 0.3, and a pointer at 5.3 puts it at 5.
  _grabOffset = PointerOnFloor(point) ? point - _basePosition : tl::Vec3::Zero();
  if (CarsMergeManager* board = CarsMergeManager::Instance())
    SoundsManager::Play(board->ItemTouchSound(), 1.0f);
}

void Item::EveryFrame() {
  tl::Vec3 point;
  if (_drag && PointerOnFloor(point)) GetTransform().SetPosition(point - _grabOffset);
}

bool Item::PointerOnFloor(tl::Vec3& point) const {
  CarsMergeManager* board = CarsMergeManager::Instance();
  tl::Camera* camera = board ? board->Camera() : nullptr;
  if (!camera) return false;
  tl::Ray ray = camera->ScreenPointToRay(tl::Input::PointerPosition());
  // The floor is a horizontal plane at the height of the resting place; if the ray misses it,
  // point stays untouched.
  std::optional<float> enter = tl::Plane(tl::Vec3::Up(), _basePosition).Raycast(ray.origin,
                                                                                ray.direction);
  if (!enter) return false;
  point = ray.GetPoint(*enter);
  return true;
}

void Item::Detouch(bool returnToBase, std::function<void()> done) {
  _drag = false;
  // The callback runs only after a flight home; without one it is dropped uncalled.
  if (returnToBase) FlyBack(std::move(done));
  if (CarsMergeManager* board = CarsMergeManager::Instance())
    SoundsManager::Play(board->ItemDetouchSound(), 1.0f);
}

void Item::FlyBack(std::function<void()> done) {
  tl::Tweens::Move(GetTransform(), _basePosition, kFlyBackTime).OnComplete([done] {
    // Calling an empty std::function would throw, and Detouch passes one by default.
    if (done) done();
  });
}

void Item::Swap(tl::Vec3 position, std::function<void()> done) {
  _basePosition = position;
  FlyBack(std::move(done));
}

CarLevel* Item::Badge() const {
  // Set only for a main soldier, whose badge is no longer among its children.
  if (_carLevel) return _carLevel.Get();
  return GetObject().GetComponentInChildren<CarLevel>(true);
}

void Item::WhenDestroyed() {
  if (_carLevel) tl::Destroy(&_carLevel->GetObject());
}

}  // namespace game::CarsMerge
