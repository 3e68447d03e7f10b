/*
 * Describes the enemies of the running engine as JSON text. AddToGame registers Json as the
 * provider of the "enemies" section; Json finds the enemies, has Of fill a record for each and
 * joins the written records into a list. Each call reads the enemies afresh, and nothing is kept
 * between calls.
 */
#include "enemies/EnemySnapshot.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/IEnemyTargetable.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"

namespace game {
namespace {

const char* StateName(Enemy::State state) {
  switch (state) {
    case Enemy::State::idle: return "idle";
    case Enemy::State::walk: return "walk";
    case Enemy::State::climb: return "climb";
    case Enemy::State::attack: return "attack";
    case Enemy::State::dead: return "dead";
  }
  // Reached only by a value outside the enum, since the five states return above.
  return "";
}

}  // namespace

void EnemySnapshot::Describe(tl::Fields<EnemySnapshot>& f) {
  f.Field("kind", &EnemySnapshot::kind)
      .Field("position", &EnemySnapshot::position)
      .Field("health", &EnemySnapshot::health)
      .Field("maxHealth", &EnemySnapshot::maxHealth)
      .Field("state", &EnemySnapshot::state)
      .Field("target", &EnemySnapshot::target)
      .Field("targetDistance", &EnemySnapshot::targetDistance)
      .Field("targetable", &EnemySnapshot::targetable);
}

void EnemySnapshot::AddToGame() { Game::AddSnapshotSection("enemies", &EnemySnapshot::Json); }

EnemySnapshot EnemySnapshot::Of(const Enemy& enemy) {
  EnemySnapshot s;
  s.kind = enemy.GetObject().Name();
  s.position = enemy.GetTransform().Position();
  s.health = enemy.CurrentHealth();
  s.maxHealth = enemy.MaxHealth();
  s.state = StateName(enemy.EnemyState());
  if (IEnemyTargetable* target = enemy.Target()) {
    // A target of any type other than Hero is reported as "Train".
    s.target = target->TargetableType() == IEnemyTargetable::Type::Hero ? "Hero" : "Train";
    s.targetDistance =
        tl::Vec3::Distance(s.position, target->ClosestAttackPoint(s.position));
  }
  // Looked up by address rather than derived from health or state: an enemy that has left the
  // registry at death can still be in the scene, and then reads false here.
  std::vector<EnemyBase*> registry = EnemyManager::AliveEnemies();
  s.targetable = std::find(registry.begin(), registry.end(), &enemy) != registry.end();
  return s;
}

std::string EnemySnapshot::Json() {
  std::string list = "[";
  for (Enemy* enemy : tl::Engine::Current().FindObjectsOfType<Enemy>()) {
    // The opening bracket already makes the size 1, so the comma goes before each record but the
    // first; with no enemies the result is "[]".
    if (list.size() > 1) list += ",";
    list += tl::RecordJson::Write(Of(*enemy));
  }
  return list + "]";
}

}  // namespace game
