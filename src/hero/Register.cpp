/*
 * Registers the hero components under the names given here, then hands over to
 * RegisterShootingTypes for the shooting ones. Each name is a string separate from the class, so
 * renaming a class does not change the name it is registered under. A new hero component needs its
 * own line here, placed after the type it derives from.
 */
#include "hero/Register.h"

#include "hero/CameraFollow.h"
#include "hero/Hero.h"
#include "hero/HeroAnimator.h"
#include "hero/HeroController.h"
#include "hero/HeroHealthBar.h"
#include "hero/HeroMeshBlinking.h"
#include "hero/HeroSkin.h"
#include "hero/HeroSkinManager.h"
#include "hero/MeshBlinking.h"
#include "hero/OutlineFixer.h"
#include "hero/ShakeCam.h"
#include "hero/ShootingTypes.h"
#include "hero/StackGrid.h"
#include "platform/data/Types.h"

namespace game {

void RegisterHeroTypes() {
  using tl::Types;
  Types::Component<Hero>("Hero");
  Types::Component<HeroController>("HeroController");
  Types::Component<HeroSkinManager>("HeroSkinManager");
  Types::Component<HeroSkin>("HeroSkin");
  Types::Component<HeroAnimator>("HeroAnimator");
  Types::Component<MeshBlinking>("MeshBlinking");
  Types::Component<HeroMeshBlinking>("HeroMeshBlinking");
  Types::Component<HeroHealthBar>("HeroHealthBar");
  Types::Component<OutlineFixer>("OutlineFixer");
  Types::Component<CameraFollow>("CameraFollow");
  Types::Component<ShakeCam>("ShakeCam");
  Types::Component<StackGrid>("StackGrid");
  RegisterShootingTypes();
}

}  // namespace game
