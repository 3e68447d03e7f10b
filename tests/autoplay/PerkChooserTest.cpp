/*
 * Checks which card of an offer PerkChooser takes, given the hero's health as a fraction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/PerkChooser.h"

namespace game {
namespace {

using Card = PerkChooser::Card;

TEST(PerkChooserTest, TakesAHealWhenLowElseRaisesTheGun) {
  struct Case {
    std::string name;
    std::vector<Card> cards;
    float health;
    // An index into cards, or -1 when there is nothing to take.
    int expected;
  };
  // A true flag marks a raise of a perk rather than a new one. Where there is more than one card
  // the wanted one stands second, so simply taking the first would fail.
  const std::vector<Case> cases = {
      {"no cards", {}, 1, -1},
      {"a raise of a weapon perk before a new one",
       {{"GrenadeThrow", false}, {"CrossShot", true}, {"SpeedPerk", false}},
       1,
       1},
      {"a new weapon perk before a body perk",
       {{"IncreaseHealth", true}, {"SpinningMace", false}},
       1,
       1},
      {"a heal first when badly hurt", {{"SplashBullets", true}, {"RestoreHealth", true}}, 0.3f, 1},
      {"no heal while healthy", {{"RestoreHealth", true}, {"RegenHealth", false}}, 0.9f, 1},
      {"an unknown perk last", {{"Mystery", false}, {"MagnetPerk", false}}, 1, 1},
      {"a lone unknown card is still taken", {{"Mystery", false}}, 1, 0},
  };
  PerkChooser chooser;
  for (const Case& c : cases) EXPECT_EQ(chooser.Choose(c.cards, c.health), c.expected) << c.name;
}

}  // namespace
}  // namespace game
