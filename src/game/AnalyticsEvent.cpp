/*
 * Binds the event's three members to the field names they are described under.
 */
#include "game/AnalyticsEvent.h"

namespace game {

void AnalyticsEvent::Describe(tl::Fields<AnalyticsEvent>& f) {
  f.Field("event", &AnalyticsEvent::event)
      .Field("level_number", &AnalyticsEvent::level_number)
      .Field("time", &AnalyticsEvent::time);
}

}  // namespace game
