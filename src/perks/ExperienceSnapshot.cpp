/*
 * Builds a fresh record on each call to Json, from the hero's experience and the card source, and
 * writes it out as text; nothing is kept between calls.
 */
#include "perks/ExperienceSnapshot.h"

#include "perks/HeroExperience.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"

namespace game {
void PerkCardSnapshot::Describe(tl::Fields<PerkCardSnapshot>& f) {
  f.Field("perk", &PerkCardSnapshot::perk)
      .Field("level", &PerkCardSnapshot::level)
      .Field("button", &PerkCardSnapshot::button);
}

void PerkPickSnapshot::Describe(tl::Fields<PerkPickSnapshot>& f) {
  f.Field("perk", &PerkPickSnapshot::perk).Field("picks", &PerkPickSnapshot::picks);
}

void ExperienceSnapshot::Describe(tl::Fields<ExperienceSnapshot>& f) {
  f.Field("xp", &ExperienceSnapshot::xp)
      .Field("maxXp", &ExperienceSnapshot::maxXp)
      .Field("level", &ExperienceSnapshot::level)
      .Field("cards", &ExperienceSnapshot::cards)
      .Field("picks", &ExperienceSnapshot::picks);
}

tl::Connection ExperienceSnapshot::Add() {
  // The function itself is handed over, not its result, so the values are read when the section is
  // written.
  return tl::SnapshotSections::Add("experience", &ExperienceSnapshot::Json);
}

std::string ExperienceSnapshot::Json() {
  ExperienceSnapshot s;
  // With no hero experience the numbers stay 0 and the picks empty, and the record is still
  // written.
  if (HeroExperience* xp = HeroExperience::Instance()) {
    s.xp = xp->XP();
    s.maxXp = xp->MaxXP();
    s.level = xp->Level();
    for (const auto& [perk, picks] : xp->SelectedPerksToSave()) s.picks.push_back({perk, picks});
  }
  // Calling an empty std::function throws, so an unset source leaves the card list empty.
  if (CardsSource) s.cards = CardsSource();
  return tl::RecordJson::Write(s);
}

}  // namespace game
