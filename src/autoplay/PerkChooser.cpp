/*
 * Scores each offered card from a fixed table and picks the highest. Choose asks Worth for every
 * card, and Worth lifts a heal above all table values once the health share is under lowHealth.
 */
#include "autoplay/PerkChooser.h"

#include <array>
#include <string_view>

namespace game {
namespace {

struct PerkWorth {
  std::string_view perk;
  float worth;
};

// Raising a weapon the hero already has beats taking a new one; body perks follow.
constexpr std::array<PerkWorth, 9> kWorth = {{{"SplashBullets", 10},
                                              {"CrossShot", 9.5f},
                                              {"SpinningMace", 9},
                                              {"GrenadeThrow", 8.5f},
                                              {"IncreaseHealth", 5},
                                              {"RegenHealth", 4.5f},
                                              {"SpeedPerk", 4},
                                              {"RestoreHealth", 2},
                                              {"MagnetPerk", 3}}};
// Lies between the lowest weapon perk (8.5) and the best body perk (5), so the raise bonus goes to
// weapons alone.
constexpr float kWeaponLine = 8;
constexpr float kRaiseBonus = 1.5f;
constexpr float kHealWhenLow = 20;

}  // namespace

float PerkChooser::Worth(const Card& card, float healthShare) const {
  if (card.perk == "RestoreHealth" && healthShare < lowHealth) return kHealWhenLow;
  // A perk that is not in the table scores 1, below each listed one, yet is still taken when
  // nothing better is offered.
  float worth = 1;
  for (const PerkWorth& w : kWorth)
    if (w.perk == card.perk) worth = w.worth;
  if (card.active && worth >= kWeaponLine) worth += kRaiseBonus;
  return worth;
}

int PerkChooser::Choose(const std::vector<Card>& cards, float healthShare) const {
  int best = -1;
  float bestWorth = 0;
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    float worth = Worth(cards[i], healthShare);
    // Strictly greater, so the earlier card wins a tie: an active GrenadeThrow (8.5 + 1.5) equals
    // a new SplashBullets (10).
    if (best < 0 || worth > bestWorth) {
      best = i;
      bestWorth = worth;
    }
  }
  return best;
}

}  // namespace game
