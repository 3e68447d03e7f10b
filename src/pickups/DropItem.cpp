#include "pickups/DropItem.h"

#include <cmath>

#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace game {

void DropItem::Describe(tl::Fields<DropItem>& f) { f.Field("_takeEffect", &DropItem::_takeEffect); }

void DropItem::OnCreate() {
  _collider = GetObject().GetComponent<tl::Collider>();
  _lastHeroPosition = GetTransform().Position();
  if (Game* game = Game::Instance.Get())
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { Game_OnLevelFinish(); });
}

void DropItem::WhenDestroyed() { _levelFinish.Disconnect(); }

void DropItem::Drop(tl::Vec3 offset) {
  if (_phase != Phase::Lying) return;
  _phase = Phase::Popping;
  SetColliderEnabled(false);
  tl::Transform& t = GetTransform();
  t.SetLocalScale(tl::Vec3::Zero());
  tl::Tweens::Scale(t, 1.0f, kPopScaleSeconds).SetEase(tl::Ease::OutBack);
  tl::Vec3 r = tl::Random::OnUnitSphere();
  tl::Vec3 spot = t.Position() + offset + tl::Vec3{kScatter * r.x, 0, kScatter * r.z};
  tl::Tweens::Jump(t, spot, kHopHeight, 1, kHopSeconds).OnComplete([this] { OnDrop(); });
}

void DropItem::OnDrop() {
  if (_phase != Phase::Popping) return;
  _phase = Phase::Lying;
  if (GetTransform().Position().y - HeroPosition().y > kOutOfReachHeight) {
    Pickup(kMagnetFlightSeconds);
    return;
  }
  SetColliderEnabled(true);
}

void DropItem::Pickup() {
  if (_phase == Phase::Lying) Pickup(kMagnetFlightSeconds);
}

void DropItem::Game_OnLevelFinish() {
  Game* game = Game::Instance.Get();
  if (!game || game->GameState() != Game::State::Win) return;
  float distance = tl::Vec3::Distance(GetTransform().Position(), HeroPosition());
  Pickup(distance / kSweepSpeed);
}

// Whatever the item was doing (even popping out), the flight takes over from where it is.
// Once the level is lost nothing more is collected: the money is already banked.
void DropItem::Pickup(float time) {
  if (_phase == Phase::Flying || _phase == Phase::Taken) return;
  if (Game* game = Game::Instance.Get(); game && game->GameState() == Game::State::Lose) return;
  _phase = Phase::Flying;
  _levelFinish.Disconnect();
  SetColliderEnabled(false);
  tl::Transform& t = GetTransform();
  tl::Tweens::Kill(t);
  t.SetLocalScale(tl::Vec3::One());
  _startPosition = t.Position();
  OnPickup();
  tl::Tweens::Value<float>(*this, 0, 1, time, [this](float v) { Fly(v); })
      .SetEase(tl::Ease::Linear)
      .SetUpdate(tl::TweenUpdate::PhysicsStep)
      .OnComplete([this] { Take(); });
}

// A straight line to the hero where he is now, lifted by a hop that peaks 1 m at half way.
void DropItem::Fly(float t) {
  tl::Vec3 hop{0, 1 - std::abs(2 * t - 1), 0};
  GetTransform().SetPosition(_startPosition + (HeroPosition() - _startPosition) * t + hop);
}

void DropItem::Take() {
  if (_phase == Phase::Taken) return;
  _phase = Phase::Taken;
  SpawnTakeEffect(GetTransform().Position());
  tl::Destroy(&GetObject());
  OnTake();
}

void DropItem::SpawnTakeEffect(tl::Vec3 at) {
  if (_takeEffect.Empty()) return;
  if (tl::SceneObject* effect = tl::Instantiate(_takeEffect, at, tl::Quat::Identity()))
    tl::Destroy(effect, kEffectLifetime);
}

void DropItem::SetColliderEnabled(bool enabled) {
  if (tl::Collider* collider = _collider.Get()) collider->SetEnabled(enabled);
}

// Once the hero is gone the item still lands where he was last seen.
tl::Vec3 DropItem::HeroPosition() const {
  if (Hero* hero = Hero::Instance.Get()) _lastHeroPosition = hero->GetTransform().Position();
  return _lastHeroPosition;
}

}  // namespace game
