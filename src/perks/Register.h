#pragma once

namespace game {

// The perk components, for templates and the level save; run from RegisterGameTypes.
void RegisterPerkTypes();

}  // namespace game
