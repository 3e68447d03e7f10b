/*
 * Carries a piece through its phases and keeps its collider, shadow and floater in step with them.
 * A thrown piece becomes Free in OnDrop, a picked one goes through PlaceInHand, and MoveOnPath
 * sends it on its last flight, which ends in PlaceOnPath and its destruction. Tween completions
 * trigger both landings. The Railroad is told when a thrown piece lands and when a piece is taken
 * in hand.
 */
#include "railroad/RailsItem.h"

#include "hero/Hero.h"
#include "pickups/Floater.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"

namespace game {
namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kThrowPower = 2;
constexpr float kThrowSeconds = 0.5f;
constexpr float kScatter = 2;
// Higher than this above the hero (on the train's roof) a piece cannot be walked to.
constexpr float kOutOfReachHeight = 2;
constexpr float kFlightPower = 6;
constexpr float kFlightSeconds = 0.8f;

}  // namespace

void RailsItem::Describe(tl::Fields<RailsItem>& f) { f.Field("_shadow", &RailsItem::_shadow); }

// A static inside the function is built on first use, so the list exists before the first piece
// adds itself, whatever the order of static initialisation.
std::vector<RailsItem*>& RailsItem::Registry() {
  static std::vector<RailsItem*> items;
  return items;
}

// The list holds raw pointers that All() hands out, so a piece must leave it before its memory
// goes.
void RailsItem::WhenDestroyed() { std::erase(Registry(), this); }

void RailsItem::OnCreate() {
  Registry().push_back(this);
  _collider = GetObject().GetComponent<tl::Collider>();
  _floater = GetObject().GetComponentInChildren<Floater>(true);
}

void RailsItem::Drop(tl::Vec3 offset) {
  _phase = Phase::Thrown;
  // The collider and shadow stay off until OnDrop, when the piece is on its spot.
  SetFree(false);
  tl::Transform& t = GetTransform();
  t.SetLocalScale(tl::Vec3::Zero());
  tl::Tweens::Scale(t, 1.0f, kPopSeconds).SetEase(tl::Ease::OutBack);
  tl::Vec3 v = tl::Random::OnUnitSphere();
  // Only x and z of the unit vector count, so the scatter is at most 2: v = (0.6, 0.8, 0) moves
  // the spot 1.2 along x. The landing height is the starting height plus that of the offset.
  tl::Vec3 spot = t.Position() + offset + tl::Vec3{kScatter * v.x, 0, kScatter * v.z};
  tl::Tweens::Jump(t, spot, kThrowPower, 1, kThrowSeconds).OnComplete([this] { OnDrop(); });
}

tl::Vec3 RailsItem::Position() const { return GetTransform().Position(); }

// The phase must be Free before the Pickup at the end, which refuses any other. The railroad also
// hears of the drop first, so that a piece taken at once is reported as dropped and then as taken.
void RailsItem::OnDrop() {
  _phase = Phase::Free;
  SetFree(true);
  if (Railroad* railroad = Railroad::Instance.Get()) railroad->DropRailsItem(*this);
  if (Floater* floater = _floater.Get()) floater->SetEnabled(true);
  Hero* hero = Hero::Instance.Get();
  HeroInventory* inventory = HeroInventory::Instance.Get();
  // A piece 3 above the hero goes straight to his inventory; one exactly 2 above stays where it
  // fell.
  if (hero && inventory &&
      GetTransform().Position().y - hero->GetTransform().Position().y > kOutOfReachHeight)
    Pickup(*inventory);
}

void RailsItem::Pickup(tl::SceneObject& magnet) {
  HeroInventory* inventory = magnet.GetComponentInParent<HeroInventory>();
  if (!inventory) inventory = HeroInventory::Instance.Get();
  if (inventory) Pickup(*inventory);
}

// Only a piece lying free can be picked: one in the air, in a stack or in flight is not.
void RailsItem::Pickup(HeroInventory& inventory) {
  if (_phase != Phase::Free) return;
  // If the inventory refuses the piece it stays Free, with its collider on, and can be tried again
  // later.
  if (inventory.Pickup(*this)) PlaceInHand();
}

void RailsItem::PlaceInHand() {
  _phase = Phase::InHand;
  SetFree(false);
  if (Railroad* railroad = Railroad::Instance.Get()) railroad->TakeRailsItem(*this);
  if (Floater* floater = _floater.Get()) floater->Disable(true);
}

void RailsItem::SetFree(bool free) {
  if (tl::Collider* collider = _collider.Get()) collider->SetEnabled(free);
  if (tl::SceneObject* shadow = _shadow.Get()) shadow->SetActive(free);
}

void RailsItem::SetParentPosition(tl::Transform* parent, tl::Vec3 position, tl::Vec3 rotation,
                                  float jumpPower, float duration,
                                  std::function<void()> OnMoveEnd) {
  tl::Transform& t = GetTransform();
  t.SetParent(parent);
  // Earlier tweens are ended first, or a piece still settling into a stack would be pulled towards
  // two targets at once.
  tl::Tweens::Kill(t);
  tl::Tweens::Jump(t, position, jumpPower, 1, duration);
  // Jump and rotation last equally long; OnMoveEnd hangs on one of them so that it is not run
  // twice.
  tl::Tweens::Rotate(t, rotation, duration).OnComplete(std::move(OnMoveEnd));
}

// Works like SetParentPosition but in the parent's space, so the target moves along with a carrier
// that walks on during the jump.
void RailsItem::SetParentLocalPosition(tl::Transform* parent, tl::Vec3 position,
                                       tl::Vec3 rotation, float jumpPower, float duration) {
  tl::Transform& t = GetTransform();
  t.SetParent(parent);
  tl::Tweens::Kill(t);
  tl::Tweens::LocalJump(t, position, jumpPower, 1, duration);
  tl::Tweens::LocalRotate(t, rotation, duration);
}

// The null parent takes the piece out of the stack's transform, so it flies in world space. The
// target's position and rotation are read once, at take-off.
void RailsItem::MoveOnPath(tl::Transform& targetPart) {
  _phase = Phase::Flying;
  SetParentPosition(nullptr, targetPart.Position(), targetPart.Rotation().EulerAngles(),
                    kFlightPower, kFlightSeconds, [this] { PlaceOnPath(); });
}

// Asks for the next segment on landing and builds one part there, without naming the part it flew
// to. The piece is destroyed even when no segment is left to build.
void RailsItem::PlaceOnPath() {
  if (Railroad* railroad = Railroad::Instance.Get())
    if (Rails* next = railroad->GetNextRailsInfo().Rails.Get()) next->BuildPart();
  tl::Destroy(&GetObject());
}

}  // namespace game
