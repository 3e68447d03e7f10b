#pragma once

namespace game {

void RegisterShootingTypes();

}  // namespace game
