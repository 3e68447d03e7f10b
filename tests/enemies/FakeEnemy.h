#pragma once
// A stand-in enemy for tests of what looks enemies up: it registers like an enemy, and Kill()
// dies the way an enemy does (out of the registry, then OnDie).
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "platform/core/SceneObject.h"

namespace game::test {

class FakeEnemy : public EnemyBase {
 public:
  void OnCreate() override { EnemyManager::AddEnemy(this); }
  void WhenDestroyed() override { EnemyManager::RemoveEnemy(this); }
  bool IsDead() const override { return dead_; }
  tl::Vec3 CenterPosition() const override { return GetTransform().Position() + tl::Vec3{0, 1, 0}; }

  void Kill() {
    dead_ = true;
    EnemyManager::RemoveEnemy(this);
    OnDie.Invoke();
  }

  static FakeEnemy* Spawn(tl::Vec3 at, const char* name = "Enemy") {
    tl::SceneObject* o = tl::SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<FakeEnemy>();
  }

 private:
  bool dead_ = false;
};

}  // namespace game::test
