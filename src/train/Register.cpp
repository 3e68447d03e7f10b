/*
 * Registers the train's component types, from the wagons and the train itself to its colliders,
 * sounds and bars, and then has the snapshot types registered. Each component's name here is the
 * same as its class name.
 */
#include "train/Register.h"

#include "platform/data/Types.h"
#include "train/HealingWagon.h"
#include "train/Locomotive.h"
#include "train/Train.h"
#include "train/TrainCollider.h"
#include "train/TrainDeathCollider.h"
#include "train/TrainFootprint.h"
#include "train/TrainHPBar.h"
#include "train/TrainProgressBar.h"
#include "train/TrainSnapshot.h"
#include "train/TrainSounds.h"
#include "train/TrainTurretBullet.h"
#include "train/TurretWagon.h"
#include "train/Wagon.h"
#include "train/WagonExplosion.h"

namespace game {

// Component is a template on the class itself, which is why the header of each listed class is
// included above.
void RegisterTrainTypes() {
  using tl::Types;
  Types::Component<Wagon>("Wagon");
  Types::Component<WagonExplosion>("WagonExplosion");
  Types::Component<Locomotive>("Locomotive");
  Types::Component<Train>("Train");
  Types::Component<TrainCollider>("TrainCollider");
  Types::Component<TurretWagon>("TurretWagon");
  Types::Component<TrainTurretBullet>("TrainTurretBullet");
  Types::Component<HealingWagon>("HealingWagon");
  Types::Component<TrainDeathCollider>("TrainDeathCollider");
  Types::Component<TrainFootprint>("TrainFootprint");
  Types::Component<TrainSounds>("TrainSounds");
  Types::Component<TrainHPBar>("TrainHPBar");
  Types::Component<TrainProgressBar>("TrainProgressBar");
  RegisterTrainSnapshotTypes();
}

}  // namespace game
