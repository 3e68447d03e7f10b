/*
 * Moves the rig towards the hero's x and z plus an offset, at a height taken from the rig itself
 * and not from the hero. Binding is tried at start and again each frame until a hero is found.
 */
#include "hero/CameraFollow.h"

#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"

namespace game {
namespace {

constexpr float kFinishCloser = 0.65f;
constexpr float kFinishSpeed = 0.5f;

}  // namespace

void CameraFollow::Describe(tl::Fields<CameraFollow>& f) {
  f.Field("_offset", &CameraFollow::_offset).Field("_speedFollow", &CameraFollow::_speedFollow);
}

void CameraFollow::OnStart() {
  // Must be read before Bind(), which may place the rig at this height straight away.
  _positionY = GetTransform().Position().y;
  if (Game* game = Game::Instance.Get())
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { Game_OnLevelFinish(); });
  Bind();
}

// The hero may come after the camera (a level created later than the scene's rig).
bool CameraFollow::Bind() {
  if (_target) return true;
  Hero* hero = Hero::Instance.Get();
  if (!hero) return false;
  _target = &hero->GetObject();
  _teleport = hero->OnTeleport.Subscribe(this, [this] { PlaceAtOnce(); });
  PlaceAtOnce();
  return true;
}

tl::Vec3 CameraFollow::TargetPosition() const {
  tl::Vec3 hero = _target->GetTransform().Position();
  return {hero.x + _offset.x, _positionY, hero.z + _offset.z};
}

void CameraFollow::PlaceAtOnce() {
  if (_target) GetTransform().SetPosition(TargetPosition());
}

void CameraFollow::LateInFrame() {
  if (!Bind()) return;
  tl::Transform& t = GetTransform();
  // The clamp keeps a long frame from overshooting: at speed 5 a 0.1 s frame covers half the gap,
  // and 0.2 s or more covers all of it.
  float share = tl::Clamp01(_speedFollow * tl::Time::DeltaTime());
  t.SetPosition(t.Position() + (TargetPosition() - t.Position()) * share);
}

void CameraFollow::Game_OnLevelFinish() {
  // Only the goal and the speed change here; LateInFrame() does the gliding. An offset of 10
  // becomes 6.5.
  _offset.x *= kFinishCloser;
  _offset.z *= kFinishCloser;
  _positionY *= kFinishCloser;
  _speedFollow = kFinishSpeed;
}

}  // namespace game
