#pragma once

namespace game {

// The records the autoplay bot writes: its level line.
void RegisterAutoplayTypes();

}  // namespace game
