#include "enemies/Register.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyWeaponTypes.h"
#include "enemies/HeroDamageType.h"
#include "platform/data/Types.h"

namespace game {

void RegisterEnemyTypes() {
  tl::Types::Enum<HeroDamageType>("HeroDamageType", {{"SimpleHit", HeroDamageType::SimpleHit},
                                                     {"BulletHit", HeroDamageType::BulletHit},
                                                     {"BigBlood", HeroDamageType::BigBlood}});
  RegisterEnemyWeaponTypes();
  tl::Types::Component<Enemy>("Enemy");
}

}  // namespace game
