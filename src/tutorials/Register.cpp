/*
 * Registers the components of the level scripts, the footsteps trail, the wave chain and the hint
 * under names equal to their class names, then has the tutorial snapshot types registered too.
 */
#include "tutorials/Register.h"

#include "platform/data/Types.h"
#include "tutorials/StepsArrow.h"
#include "tutorials/Tutorial.h"
#include "tutorials/Tutorial1.h"
#include "tutorials/Tutorial2.h"
#include "tutorials/TutorialHint.h"
#include "tutorials/TutorialSnapshot.h"
#include "tutorials/WaveChain.h"

namespace game {

void RegisterTutorialTypes() {
  using tl::Types;
  Types::Component<Tutorial>("Tutorial");
  Types::Component<Tutorial1>("Tutorial1");
  Types::Component<Tutorial2>("Tutorial2");
  Types::Component<StepsArrow>("StepsArrow");
  Types::Component<WaveChain>("WaveChain");
  Types::Component<TutorialHint>("TutorialHint");
  RegisterTutorialSnapshotTypes();
}

}  // namespace game
