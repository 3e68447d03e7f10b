#pragma once
// The "train" section of the automation snapshot: where the train is and may go, its speed,
// health and cars, how far the hero strayed, and the guidance arrows.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

class Train;

struct ArrowSnapshot {
  static void Describe(tl::Fields<ArrowSnapshot>& f);
  std::string name;
  bool shown = false;
  std::string target;  // the destination object's name
  tl::Vec2 screenPosition;
  float angle = 0;
};

struct TrainSnapshot {
  static void Describe(tl::Fields<TrainSnapshot>& f);
  // The section lives while the connection does.
  [[nodiscard]] static tl::Connection Add(const Train& train);
  static TrainSnapshot Of(const Train& train);
  // The guidance arrows belong to the interface, which sets their source at registration.
  static inline std::function<std::vector<ArrowSnapshot>()> ArrowsSource;

  float distance = 0;
  float maxDistance = 0;
  float finishDistance = 0;
  float speed = 0;
  bool moving = false;
  bool braking = false;
  float health = 0;
  float maxHealth = 0;
  bool alive = false;
  bool finished = false;
  std::vector<std::string> activeWagons;
  std::string heroZone;  // "near", "warning" or "wear"
  std::vector<ArrowSnapshot> arrows;
};

void RegisterTrainSnapshotTypes();

}  // namespace game
