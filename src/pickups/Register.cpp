#include "pickups/Register.h"

#include "pickups/Trigger.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPickupTypes() { tl::Types::Component<Trigger>("Trigger"); }

}  // namespace game
