/*
 * Gathers the registration of the game's types into a single call. The level and game types are
 * registered here directly; each subsystem then adds its own through its Register function.
 */
#include "registry/Register.h"

#include "autoplay/Register.h"
#include "enemies/Register.h"
#include "game/AnalyticsEvent.h"
#include "game/Game.h"
#include "game/LevelLoader.h"
#include "game/LevelManager.h"
#include "game/LevelSettings.h"
#include "hero/Register.h"
#include "merge/Register.h"
#include "paths/Register.h"
#include "perks/Register.h"
#include "pickups/Register.h"
#include "platform/data/Assets.h"
#include "platform/data/Types.h"
#include "presentation/Register.h"
#include "railroad/Register.h"
#include "session/Register.h"
#include "train/Register.h"
#include "tutorials/Register.h"
#include "ui/Register.h"
#include "upgrades/Register.h"
#include "waves/Register.h"
#include "world/Register.h"

namespace game {

void RegisterGameTypes() {
  tl::Types::Component<LevelLoader>("LevelLoader");
  tl::Types::Component<Game>("Game");
  tl::Types::Component<LevelSettings>("LevelSettings");
  // LevelManager is entered twice under one name, first as a record and then as a data asset.
  tl::Types::Record<LevelManager>("LevelManager");
  tl::Assets::RegisterDataAsset<LevelManager>("LevelManager");
  tl::Types::Record<AnalyticsEvent>("AnalyticsEvent");
  // A new subsystem needs its call in this list. Including its header is not enough: the
  // railroad's, for one, only declares the function.
  RegisterSessionTypes();
  RegisterHeroTypes();
  RegisterPickupTypes();
  RegisterPerkTypes();
  RegisterEnemyTypes();
  RegisterWaveTypes();
  RegisterPathTypes();
  RegisterRailroadTypes();
  RegisterTrainTypes();
  RegisterWorldTypes();
  RegisterPresentationTypes();
  RegisterUpgradeTypes();
  RegisterMergeTypes();
  RegisterUITypes();
  RegisterTutorialTypes();
  RegisterAutoplayTypes();
}

}  // namespace game
