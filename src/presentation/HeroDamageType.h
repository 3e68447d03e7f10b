#pragma once
// The kind of hit effect an enemy's blow shows on its target. The shared effects spawner names
// it as its own nested type; in a header of its own, attackers and targets name it without
// including the spawner.
namespace game {

enum class HeroDamageType { SimpleHit = 0, BulletHit = 1, BigBlood = 2 };

}  // namespace game
