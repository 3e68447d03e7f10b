#include "train/TrainFootprint.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "hero/HeroController.h"
#include "paths/PathMover.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "train/Train.h"

namespace game {

void TrainFootprint::Describe(tl::Fields<TrainFootprint>& f) {
  f.Field("_clearance", &TrainFootprint::_clearance);
}

void TrainFootprint::OnCreate() { _train = GetObject().GetComponent<Train>(); }

// After the train placed its cars in the same step, so the hero never stands in a car that
// moved (his controller would push him out along the track, ahead of the train).
void TrainFootprint::OnStart() {
  if (PathMover* mover = _train ? _train->GetPathMover() : nullptr)
    _trainMoved = mover->OnMove.Subscribe(this, [this] { ShoveHero(); });
}

namespace {
constexpr float kWidestBody = 2;  // metres: no enemy's agent radius is larger
// Metres a car must reach into the skin his controller keeps to it before it shoves him: pressed
// against a rolling car's side he is left where his controller stopped him.
constexpr float kHeroSlack = 1e-3f;
// Sideways per metre pushed along the track: a cowcatcher of 45 degrees.
constexpr float kSweepAside = 1;
}  // namespace

void TrainFootprint::LateInFrame() {
  Train* train = _train.Get();
  if (!train) return;
  GatherCars(*train);
  if (_cars.empty()) return;
  for (EnemyBase* base : EnemyManager::AliveEnemies())
    if (NearACar(base->GetTransform().Position()))
      if (auto* enemy = dynamic_cast<Enemy*>(base)) KeepClear(*enemy);
}

void TrainFootprint::GatherCars(const Train& train) {
  _cars.clear();
  for (const tl::Ref<tl::BoxCollider>& ref : train.AttackColliders()) {
    const tl::BoxCollider* car = ref.Get();
    if (!car || !car->IsActiveAndEnabled()) continue;
    tl::Vec3 half = car->WorldShape().halfExtents;
    float reach = tl::Vec2{half.x, half.z}.Length() + kWidestBody + _clearance;
    _cars.push_back({car, car->WorldPose().position, reach});
  }
}

bool TrainFootprint::NearACar(tl::Vec3 position) const {
  for (const Car& car : _cars) {
    tl::Vec2 away{position.x - car.centre.x, position.z - car.centre.z};
    if (away.LengthSquared() < car.reach * car.reach) return true;
  }
  return false;
}

void TrainFootprint::KeepClear(Enemy& enemy) const {
  if (enemy.IsDead() || enemy.EnemyState() == Enemy::State::climb) return;
  auto* agent = enemy.GetObject().GetComponent<tl::NavAgent>();
  if (!agent || !agent->IsActiveAndEnabled()) return;
  tl::Vec3 from = enemy.GetTransform().Position();
  tl::Vec3 to = from;
  for (const Car& car : _cars) to = KeptClear(*car.box, to, agent->Radius());
  if (to != from) agent->Warp(to);
}

void TrainFootprint::ShoveHero() {
  HeroController* hero = HeroController::Instanse.Get();
  Train* train = _train.Get();
  if (!hero || !train) return;
  auto* controller = hero->GetObject().GetComponent<tl::CharacterController>();
  if (!controller || !controller->IsActiveAndEnabled()) return;
  GatherCars(*train);
  tl::Transform& t = hero->GetTransform();
  if (!NearACar(t.Position())) return;
  float radius = controller->WorldShape().radius + controller->SkinWidth();
  for (const Car& car : _cars) {
    Shoved push = Shove(*car.box, t.Position(), radius);
    // Out of the car at once; aside as his controller can go, so no wall swallows him.
    t.SetPosition(t.Position() + push.out);
    if (push.aside != tl::Vec3{}) controller->Move(push.aside);
  }
}

TrainFootprint::Shoved TrainFootprint::Shove(const tl::BoxCollider& car, tl::Vec3 position,
                                             float radius) {
  tl::ShapePose pose = car.WorldPose();
  tl::Vec3 half = car.WorldShape().halfExtents;
  tl::Vec3 local = tl::Quat::Inverse(pose.rotation) * (position - pose.position);
  float outX = half.x + radius - std::abs(local.x);
  float outZ = half.z + radius - std::abs(local.z);
  if (outX <= kHeroSlack || outZ <= kHeroSlack) return {};
  float side = local.x < 0 ? -1.0f : 1.0f;
  auto flat = [&](tl::Vec3 v) {
    tl::Vec3 world = pose.rotation * v;
    return tl::Vec3{world.x, 0, world.z};
  };
  if (outX <= outZ) return {flat({side * outX, 0, 0}), {}};
  return {flat({0, 0, local.z < 0 ? -outZ : outZ}),
          flat({side * std::min(outX, outZ * kSweepAside), 0, 0})};
}

tl::Vec3 TrainFootprint::KeptClear(const tl::BoxCollider& car, tl::Vec3 position,
                                   float radius) const {
  tl::ShapePose pose = car.WorldPose();
  tl::Vec3 half = car.WorldShape().halfExtents;
  tl::Vec3 local = tl::Quat::Inverse(pose.rotation) * (position - pose.position);
  float reachX = half.x + radius + _clearance;
  float reachZ = half.z + radius + _clearance;
  float outX = reachX - std::abs(local.x);
  float outZ = reachZ - std::abs(local.z);
  if (outX <= 0 || outZ <= 0) return position;
  if (outX <= outZ)
    local.x = local.x < 0 ? -reachX : reachX;
  else
    local.z = local.z < 0 ? -reachZ : reachZ;
  tl::Vec3 kept = pose.position + pose.rotation * local;
  return {kept.x, position.y, kept.z};
}

}  // namespace game
