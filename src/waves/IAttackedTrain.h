#pragma once
// What a train attack needs of the train: a target for its attackers and word of its
// destruction. The train implements it and names itself here while it lives; a level without a
// train leaves it empty, and the attackers go for the hero.
#include "enemies/IEnemyTargetable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class IAttackedTrain : public IEnemyTargetable {
 public:
  static inline tl::Ref<IAttackedTrain> Instance;

  // Raised once, when the train is destroyed.
  virtual tl::Event<>& DestroyEvent() = 0;
};

}  // namespace game
