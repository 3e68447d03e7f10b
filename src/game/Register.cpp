/*
 * Makes the loader component known to the type registry by name.
 */
#include "game/Register.h"

#include "game/LevelLoader.h"
#include "platform/data/Types.h"

namespace game {

void RegisterGameTypes() { tl::Types::Component<LevelLoader>("LevelLoader"); }

}  // namespace game
