#pragma once
// The kind of an entry of the spawn queue, which picks the group its enemies come from.
namespace game {

enum class EnemyType { Simple = 0, Strong = 1, MiniBoss = 2, Boss = 3 };

}  // namespace game
