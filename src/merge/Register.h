#pragma once

namespace game {

void RegisterMergeTypes();

}  // namespace game
