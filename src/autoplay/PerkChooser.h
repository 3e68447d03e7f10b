#pragma once
// Which perk card the autoplayer takes: a heal when the hero is badly hurt, otherwise what makes
// his gun kill faster (raises of weapon perks he has, then new weapon perks), then his body.
#include <string>
#include <vector>

namespace game {

class PerkChooser {
 public:
  struct Card {
    std::string perk;  // the perk's class name
    bool active = false;
  };

  float lowHealth = 0.5f;  // share of the maximum below which a heal comes first

  // The index of the card to take; -1 for no cards.
  int Choose(const std::vector<Card>& cards, float healthShare) const;
  float Worth(const Card& card, float healthShare) const;
};

}  // namespace game
