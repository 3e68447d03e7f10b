#pragma once
// The "experience" section of the automation snapshot: the hero's XP and level, the perk cards
// on show (with the path of each card's button, for a bot to click) and the picks so far.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/data/Types.h"

namespace game {

struct PerkCardSnapshot {
  static void Describe(tl::Fields<PerkCardSnapshot>& f);
  std::string perk;
  std::string level;  // the card's label: "Unlock" or "Level N"
  std::string button;
};

struct PerkPickSnapshot {
  static void Describe(tl::Fields<PerkPickSnapshot>& f);
  std::string perk;
  int picks = 0;
};

struct ExperienceSnapshot {
  static void Describe(tl::Fields<ExperienceSnapshot>& f);
  // The section lives while the connection does.
  [[nodiscard]] static tl::Connection Add();
  static std::string Json();
  // The cards on show belong to the interface, which sets their source at registration.
  static inline std::function<std::vector<PerkCardSnapshot>()> CardsSource;

  int xp = 0;
  int maxXp = 0;
  int level = 0;
  std::vector<PerkCardSnapshot> cards;
  std::vector<PerkPickSnapshot> picks;
};

}  // namespace game
