#include "waves/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "waves/IAttackedTrain.h"
#include "waves/WaveSnapshot.h"

namespace game {
namespace {

constexpr float kCapRetrySeconds = 1;
constexpr int kSpawnAttempts = 100;
// One spawn in five ignores the running direction, so the hero is not only met head on.
constexpr int kAnywherePercent = 20;
constexpr float kAheadSpread = 45;
constexpr float kStandingStill = 1e-10f;
constexpr float kDirectionSmoothing = 10;
constexpr float kRayHeight = 100;
constexpr float kRayLength = 200;
constexpr const char* kOutsideLevel = "Outside Level";

// Shares of a group are rounded up in single precision, as the wave data was tuned with.
int CeilShare(float share, int count) {
  float product = share * static_cast<float>(count);
  return static_cast<int>(std::ceil(product));
}

// The point where the border of the viewport meets the screen direction of `degrees`.
tl::Vec2 ViewportBorderPoint(float degrees) {
  float radians = degrees * tl::kDeg2Rad;
  tl::Vec2 v{std::cos(radians), -std::sin(radians)};
  v = v / std::max(std::fabs(v.x), std::fabs(v.y));
  return {(v.x + 1) / 2, (v.y + 1) / 2};
}

}  // namespace

void WaveManager::Describe(tl::Fields<WaveManager>& f) {
  f.Field("_wave", &WaveManager::_wave)
      .Field("_offsetScreenSpawn", &WaveManager::_offsetScreenSpawn)
      .Field("_maxEnemiesOnScreen", &WaveManager::_maxEnemiesOnScreen)
      .Method("NextWave", &WaveManager::NextWave)
      .Method("NextWaveImmidiate", &WaveManager::NextWaveImmidiate);
}

void WaveManager::OnStart() {
  if (Game* game = Game::Instance.Get()) {
    _levelBegin = game->OnLevelBegin.Subscribe(this, [this] { _active = true; });
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { _active = false; });
  }
  _snapshot = WaveSnapshot::Add(*this);
  NextWave();
}

void WaveManager::NextWaveImmidiate() {
  _currentDelay = 0;
  NextWave();
}

void WaveManager::NextWave() {
  BuildQueue();
  _totalEnemies = 0;
  for (const SpawnQueue& entry : _spawnQueue) _totalEnemies += entry.LeftCount;
  for (const TrainAttack& attack : _wave.TrainAttacks())
    _totalEnemies += std::max(0, attack.Count());
  _deadEnemies = 0;
  _progress.Reset();
  _nextTrainAttack = 0;
  _attackersToSpawn = 0;
  _trainAttackKilled = 0;
  _trainAttackTotal = 0;
  if (_bossAttack) {
    _bossAttack = false;
    OnBossAttackEnd();
  }
  if (_trainAttackWave) EndTrainAttack();
  OnWaveChange();
  OnEnemiesChange();
}

// Simple and strong enemies alternate in three batches each (about 50/20/30 % and 20/30/50 %);
// the min() terms make sure every enemy of a group is queued exactly once.
void WaveManager::BuildQueue() {
  int s = _wave.SimpleEnemies().Count();
  int t = _wave.StrongEnemies().Count();
  int a = CeilShare(0.5f, s);
  int b = CeilShare(0.2f, t);
  int c = std::min(s - a, CeilShare(0.2f, s));
  int d = std::min(t - b, CeilShare(0.3f, t));
  _spawnQueue = {{EnemyType::Simple, a},
                 {EnemyType::Strong, b},
                 {EnemyType::Simple, c},
                 {EnemyType::Strong, d},
                 {EnemyType::Simple, std::min(s - a - c, CeilShare(0.3f, s))},
                 {EnemyType::Strong, std::min(t - b - d, CeilShare(0.5f, t))},
                 {EnemyType::MiniBoss, _wave.MiniBosses().Count()},
                 {EnemyType::Boss, _wave.Bosses().Count()}};
}

void WaveManager::EveryFrame() {
  if (!_active) return;
  _currentDelay -= tl::Time::DeltaTime();
  if (_currentDelay <= 0) SpawnEnemy();
}

void WaveManager::SpawnEnemy() {
  if (_aliveEnemies >= _maxEnemiesOnScreen) {
    _currentDelay = kCapRetrySeconds;
    return;
  }
  if (TrainAttackDue()) StartTrainAttack();
  if (_attackersToSpawn > 0) {
    if (tl::Camera::Main())
      SpawnAttacker();
    else
      WaitForCamera();
    return;
  }
  if (_spawnQueue.empty() || _spawnQueue.front().LeftCount <= 0) {
    // An empty entry costs a frame, without waiting for the delay. A train attack still to
    // come keeps the manager watching the dead count.
    if (!_spawnQueue.empty()) _spawnQueue.erase(_spawnQueue.begin());
    if (_spawnQueue.empty() && !TrainAttacksLeft()) _active = false;
    return;
  }
  if (!tl::Camera::Main()) {
    WaitForCamera();
    return;
  }
  SpawnQueue& head = _spawnQueue.front();
  head.LeftCount -= 1;
  _currentDelay = _wave.SpawnDelay();
  if (head.EnemyType == EnemyType::Boss && !_bossAttack) {
    _bossAttack = true;
    OnBossAttackStart();
  }
  Spawn(head.EnemyType);
}

// Spawn points are found through the screen; a world without a camera (a test, a tool) keeps
// its wave back instead of dropping every enemy at the origin.
void WaveManager::WaitForCamera() {
  if (!_warnedNoCamera)
    tl::Log::Warning("wave of '{}': no main camera to spawn beyond the screen edge; waiting",
                     GetObject().Name());
  _warnedNoCamera = true;
  _currentDelay = kCapRetrySeconds;
}

const EnemySpawn& WaveManager::GroupOf(EnemyType type) const {
  switch (type) {
    case EnemyType::Simple:
      return _wave.SimpleEnemies();
    case EnemyType::Strong:
      return _wave.StrongEnemies();
    case EnemyType::MiniBoss:
      return _wave.MiniBosses();
    case EnemyType::Boss:
      break;
  }
  return _wave.Bosses();
}

void WaveManager::Spawn(EnemyType type) {
  Enemy* enemy = Make(GroupOf(type).Enemies());
  if (!enemy) {
    CountOut();
    return;
  }
  enemy->SetTarget(Hero::Instance.Get());
  _progress.CountSpawn(type);
  Watch(*enemy, [this, type] { Enemy_OnDie(type); });
  OnEnemySpawn(enemy);
}

// One enemy drawn from `templates` at a spawn point, counted alive; none when it cannot be made.
Enemy* WaveManager::Make(const std::vector<tl::TemplateOf<Enemy>>& templates) {
  if (templates.empty()) {
    tl::Log::Error("wave of '{}': a group with enemies to spawn names no enemy template",
                   GetObject().Name());
    return nullptr;
  }
  const tl::TemplateOf<Enemy>& pick =
      templates[static_cast<size_t>(tl::Random::Range(0, static_cast<int>(templates.size())))];
  _aliveEnemies += 1;
  tl::Quat rotation;
  tl::Vec3 position = GetSpawnPosition(rotation);
  Enemy* enemy = tl::Instantiate(pick, position, rotation);
  if (!enemy) {
    tl::Log::Error("wave of '{}': the template '{}' gave no enemy", GetObject().Name(),
                   pick.Path());
    _aliveEnemies -= 1;
  }
  return enemy;
}

void WaveManager::Watch(Enemy& enemy, std::function<void()> onDie) {
  std::erase_if(_deaths, [](const tl::Connection& c) { return !c.Connected(); });
  _deaths.push_back(enemy.OnDie.Subscribe(this, std::move(onDie)));
}

bool WaveManager::TrainAttacksLeft() const {
  return _attackersToSpawn > 0 || _nextTrainAttack < static_cast<int>(_wave.TrainAttacks().size());
}

// One attack at a time. An attack asking for more kills than the enemies before it hold comes
// once those are all dead, so the wave can always be finished.
bool WaveManager::TrainAttackDue() const {
  const std::vector<TrainAttack>& attacks = _wave.TrainAttacks();
  if (_trainAttackWave || _attackersToSpawn > 0 ||
      _nextTrainAttack >= static_cast<int>(attacks.size()))
    return false;
  int unstarted = 0;
  for (size_t k = static_cast<size_t>(_nextTrainAttack); k < attacks.size(); ++k)
    unstarted += std::max(0, attacks[k].Count());
  int reachable = _totalEnemies - unstarted;
  return _deadEnemies >=
         std::min(attacks[static_cast<size_t>(_nextTrainAttack)].AfterKills(), reachable);
}

// Without a living train the attackers come all the same, for the hero, and no wave is raised.
void WaveManager::StartTrainAttack() {
  const TrainAttack& attack = _wave.TrainAttacks()[static_cast<size_t>(_nextTrainAttack++)];
  ++_trainAttackSerial;
  _attackersToSpawn = std::max(0, attack.Count());
  _trainAttackKilled = 0;
  _trainAttackTotal = _attackersToSpawn;
  _trainAttackers.clear();
  IAttackedTrain* train = IAttackedTrain::Instance.Get();
  if (_trainAttackTotal == 0 || !train || !train->Alive()) return;
  _trainDestroy = train->DestroyEvent().Subscribe(this, [this] { Train_OnDestroy(); });
  _trainAttackWave = true;
  OnTrainsWaveStart();
}

void WaveManager::SpawnAttacker() {
  const TrainAttack& attack = _wave.TrainAttacks()[static_cast<size_t>(_nextTrainAttack - 1)];
  _attackersToSpawn -= 1;
  _currentDelay = _wave.SpawnDelay();
  Enemy* enemy = Make(attack.Enemies());
  if (!enemy) {
    _trainAttackTotal -= 1;
    CountOut();
    EndTrainAttackWhenOver();
    return;
  }
  IAttackedTrain* train = IAttackedTrain::Instance.Get();
  if (_trainAttackWave && train && train->Alive()) {
    enemy->SetTarget(train);
    _trainAttackers.emplace_back(enemy);
  } else {
    enemy->SetTarget(Hero::Instance.Get());
  }
  int serial = _trainAttackSerial;
  Watch(*enemy, [this, serial] { TrainAttacker_OnDie(serial); });
  OnEnemySpawn(enemy);
}

void WaveManager::TrainAttacker_OnDie(int attack) {
  _aliveEnemies -= 1;
  _deadEnemies += 1;
  if (attack == _trainAttackSerial) _trainAttackKilled += 1;
  OnEnemiesChange();
  EndTrainAttackWhenOver();
  if (_deadEnemies == _totalEnemies)
    if (Game* game = Game::Instance.Get()) game->CompleteLevel();
}

void WaveManager::EndTrainAttackWhenOver() {
  if (_trainAttackWave && _trainAttackKilled >= _trainAttackTotal) EndTrainAttack();
}

void WaveManager::EndTrainAttack() {
  _trainAttackWave = false;
  _trainDestroy.Disconnect();
  OnTrainsWaveEnd();
}

// A destroyed train is no target: its attackers turn on the hero and the attack is over.
void WaveManager::Train_OnDestroy() {
  for (const tl::Ref<Enemy>& ref : _trainAttackers)
    if (Enemy* enemy = ref.Get(); enemy && !enemy->IsDead()) enemy->SetTarget(Hero::Instance.Get());
  _trainAttackers.clear();
  if (_trainAttackWave) EndTrainAttack();
}

void WaveManager::Enemy_OnDie(EnemyType type) {
  _progress.CountKill(type);
  _aliveEnemies -= 1;
  _deadEnemies += 1;
  OnEnemiesChange();
  if (_deadEnemies == _totalEnemies)
    if (Game* game = Game::Instance.Get()) game->CompleteLevel();
}

// An enemy that could not be made leaves the wave, so the others can still win the level.
void WaveManager::CountOut() {
  _totalEnemies -= 1;
  OnEnemiesChange();
  if (_totalEnemies > 0 && _deadEnemies == _totalEnemies)
    if (Game* game = Game::Instance.Get()) game->CompleteLevel();
}

void WaveManager::SetDataFromSaveData(int currentWave, const std::vector<int>& spawned,
                                      const std::vector<int>& killed) {
  _currentWave = currentWave;
  NextWave();
  if (spawned.size() != WaveProgress::kKinds || killed.size() != WaveProgress::kKinds) return;
  for (int k = 0; k < WaveProgress::kKinds; ++k) {
    TakeOutOfQueue(static_cast<EnemyType>(k), killed[static_cast<size_t>(k)]);
    _deadEnemies += killed[static_cast<size_t>(k)];
  }
  _progress.Restore(spawned, killed);
  if (_progress.Spawned(EnemyType::Boss) > 0) {
    _bossAttack = true;
    OnBossAttackStart();
  }
  OnEnemiesChange();
}

// The dead are taken from the earliest entries of their kind, where they were spawned from.
void WaveManager::TakeOutOfQueue(EnemyType type, int count) {
  for (SpawnQueue& entry : _spawnQueue) {
    if (entry.EnemyType != type) continue;
    int take = std::min(entry.LeftCount, count);
    entry.LeftCount -= take;
    count -= take;
  }
}

std::string WaveManager::ImpossibleProgress(const std::vector<int>& spawned,
                                            const std::vector<int>& killed) const {
  if (spawned.size() != WaveProgress::kKinds || killed.size() != WaveProgress::kKinds) return {};
  int dead = 0, total = 0;
  for (int k = 0; k < WaveProgress::kKinds; ++k) {
    int holds = GroupOf(static_cast<EnemyType>(k)).Count();
    total += holds;
    if (spawned[static_cast<size_t>(k)] > holds)
      return "WaveSpawned[" + std::to_string(k) + "] is more than the wave's " +
             std::to_string(holds);
    dead += killed[static_cast<size_t>(k)];
  }
  // The queue holds every enemy of the groups once, so this is the wave's total before start.
  // Train attackers are not saved by kind: a wave with its kinds dead still owes them.
  for (const TrainAttack& attack : _wave.TrainAttacks()) total += std::max(0, attack.Count());
  if (dead > 0 && dead >= total) return "WaveKilled holds the whole wave";
  return {};
}

void WaveManager::EveryPhysicsStep() {
  if (!_active) return;
  Hero* hero = Hero::Instance.Get();
  if (!hero) return;
  tl::Vec3 position = hero->GetTransform().Position();
  tl::Vec3 direction = (position - _heroPrevPosition).Normalized();
  _heroPrevPosition = position;
  float share = tl::Clamp01(tl::Time::FixedDeltaTime() * kDirectionSmoothing);
  _heroLerpDirection = tl::Vec3::Lerp(_heroLerpDirection, direction, share);
}

tl::Vec3 WaveManager::GetSpawnPosition(tl::Quat& rotation) const {
  Hero* hero = Hero::Instance.Get();
  tl::Vec3 heroPosition = hero ? hero->GetTransform().Position() : tl::Vec3{};
  int outsideLayer = tl::Layers::NameToLayer(kOutsideLevel);
  tl::Vec3 point;
  if (tl::Camera::Main())
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt)
      if (TrySpawnPoint(heroPosition, outsideLayer, point, rotation)) return point;
  tl::Log::Error("Breaker is active");
  rotation = tl::Quat::Identity();
  return tl::Vec3::Zero();
}

float WaveManager::SpawnAngle() const {
  if (_heroLerpDirection.LengthSquared() < kStandingStill ||
      tl::Random::Range(0, 100) < kAnywherePercent)
    return tl::Random::Range(0.0f, 360.0f);
  float ahead = tl::Vec3::SignedAngle(tl::Vec3::Right(), _heroLerpDirection, tl::Vec3::Up());
  return ahead + tl::Random::Range(-kAheadSpread, kAheadSpread);
}

// Screen x runs along world X and screen up along world +Z, so the border point is pushed
// further out on both world axes.
bool WaveManager::TrySpawnPoint(tl::Vec3 hero, int outsideLayer, tl::Vec3& point,
                                tl::Quat& rotation) const {
  tl::Vec2 viewport = ViewportBorderPoint(SpawnAngle());
  float sx = viewport.x - 0.5f >= 0 ? 1.0f : -1.0f;
  float sz = viewport.y - 0.5f >= 0 ? 1.0f : -1.0f;
  tl::Vec3 candidate =
      GroundPosition(viewport) + tl::Vec3{sx * _offsetScreenSpawn, 0, sz * _offsetScreenSpawn};
  auto hit = tl::Physics::Raycast(candidate + tl::Vec3{0, kRayHeight, 0}, tl::Vec3::Down(),
                                  kRayLength, tl::Layers::kEverything);
  if (!hit || !hit->collider || hit->collider->GetObject().Layer() == outsideLayer) return false;
  point = candidate;
  rotation = tl::Quat::LookRotation(hero - candidate);
  return true;
}

tl::Vec3 WaveManager::GroundPosition(tl::Vec2 viewportPoint) {
  tl::Camera* camera = tl::Camera::Main();
  if (!camera) return tl::Vec3::Zero();
  tl::Ray ray = camera->ViewportPointToRay(viewportPoint);
  // A ray level with the ground never meets it; its foot below the camera is the best guess.
  if (ray.direction.y == 0) return {ray.origin.x, 0, ray.origin.z};
  return ray.origin - ray.direction * (ray.origin.y / ray.direction.y);
}

}  // namespace game
