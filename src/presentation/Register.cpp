/*
 * Registers the presentation behaviours as component types, each under a string spelled like its
 * class; the string is written separately, so renaming a class leaves its registered name as it
 * was, and a further behaviour needs a line of its own.
 */
#include "presentation/Register.h"

#include "presentation/AutoQuality.h"
#include "presentation/CameraFacingBeh.h"
#include "presentation/LookAtCamera.h"
#include "presentation/MusicPlayer.h"
#include "presentation/Particles.h"
#include "presentation/PlanarReflectionManager.h"
#include "presentation/RealtimeMatcap.h"
#include "presentation/SoundsManager.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPresentationTypes() {
  tl::Types::Component<SoundsManager>("SoundsManager");
  tl::Types::Component<AutoQuality>("AutoQuality");
  tl::Types::Component<Particles>("Particles");
  tl::Types::Component<CameraFacingBeh>("CameraFacingBeh");
  tl::Types::Component<LookAtCamera>("LookAtCamera");
  tl::Types::Component<PlanarReflectionManager>("PlanarReflectionManager");
  tl::Types::Component<RealtimeMatcap>("RealtimeMatcap");
  tl::Types::Component<MusicPlayer>("MusicPlayer");
}

}  // namespace game
