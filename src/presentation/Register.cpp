#include "presentation/Register.h"

#include "presentation/Particles.h"
#include "presentation/SoundsManager.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPresentationTypes() {
  tl::Types::Component<SoundsManager>("SoundsManager");
  tl::Types::Component<Particles>("Particles");
}

}  // namespace game
