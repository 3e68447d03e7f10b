#pragma once

namespace game {

void RegisterEnemyWeaponTypes();

}  // namespace game
