#pragma once
// Marks a ground tile a designer placed in the level: the streaming shows and hides it in its
// cell but never pools or moves it.
#include "platform/core/Behaviour.h"

namespace game {

class MapChunk : public tl::Behaviour {};

}  // namespace game
