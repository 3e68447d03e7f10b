#pragma once

namespace game {

// The weapon perks and their projectiles; run from RegisterPerkTypes.
void RegisterWeaponPerkTypes();

}  // namespace game
