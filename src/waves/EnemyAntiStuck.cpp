#include "waves/EnemyAntiStuck.h"

#include "enemies/Enemy.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

constexpr float kTrailRate = 5;
// Closer than this to its trailing point, the enemy counts as making no progress.
constexpr float kProgressDistance = 0.1f;
constexpr float kStuckSeconds = 1;
constexpr float kFarCheckSeconds = 1;
constexpr float kFarDistance = 50;

}  // namespace

void EnemyAntiStuck::OnCreate() { _enemy = GetObject().GetComponent<Enemy>(); }

// Routines run only for a live behaviour, which it is not yet while being created.
void EnemyAntiStuck::OnStart() { StartRoutine(FarCheck()); }

// The trailing point lags a walking enemy by several steps, so walking keeps resetting the
// timer while an enemy that barely moves gathers time.
void EnemyAntiStuck::EveryPhysicsStep() {
  Enemy* enemy = _enemy.Get();
  if (!enemy || enemy->EnemyState() != Enemy::State::walk || enemy->IsDeafen()) return;
  float dt = tl::Time::FixedDeltaTime();
  tl::Vec3 x = GetTransform().Position();
  float k = tl::Clamp01(dt * kTrailRate);
  _prevPosition = _prevPosition + (x - _prevPosition) * k;
  if (tl::Vec3::Distance(_prevPosition, x) >= kProgressDistance) {
    _currentStuckTime = 0;
    _prevPosition = x;
    return;
  }
  _currentStuckTime += dt;
  if (_currentStuckTime > kStuckSeconds) {
    _currentStuckTime = 0;
    Relocate();
  }
}

tl::Routine EnemyAntiStuck::FarCheck() {
  while (true) {
    co_await tl::WaitSeconds(kFarCheckSeconds);
    Enemy* enemy = _enemy.Get();
    if (!enemy || enemy->IsDead()) co_return;
    Hero* hero = Hero::Instance.Get();
    if (hero && tl::Vec3::Distance(GetTransform().Position(), hero->GetTransform().Position()) >
                    kFarDistance)
      Relocate();
  }
}

void EnemyAntiStuck::Relocate() {
  WaveManager* waves = WaveManager::Instance();
  if (!waves) return;
  tl::Quat rotation;
  tl::Vec3 position = waves->GetSpawnPosition(rotation);
  GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace game
