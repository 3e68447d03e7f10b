#include "perks/ExperienceSnapshot.h"

#include "perks/HeroExperience.h"
#include "perks/Perk.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "ui/PerkPanel.h"
#include "ui/UpgradePanel.h"

namespace game {
namespace {

std::string PathOf(const tl::SceneObject& object) {
  std::string path = object.Name();
  for (const tl::SceneObject* p = object.Parent(); p; p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

std::vector<PerkCardSnapshot> Cards() {
  std::vector<PerkCardSnapshot> cards;
  UpgradePanel* panel = UpgradePanel::Instance();
  if (!panel) return cards;
  for (PerkPanel* card : panel->ShownCards()) {
    Perk* perk = card->ShownPerk();
    cards.push_back({perk ? HeroExperience::PerkName(*perk) : "", card->LevelLabel(),
                     PathOf(card->GetObject())});
  }
  return cards;
}

}  // namespace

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
  return tl::SnapshotSections::Add("experience", &ExperienceSnapshot::Json);
}

std::string ExperienceSnapshot::Json() {
  ExperienceSnapshot s;
  if (HeroExperience* xp = HeroExperience::Instance()) {
    s.xp = xp->XP();
    s.maxXp = xp->MaxXP();
    s.level = xp->Level();
    for (const auto& [perk, picks] : xp->SelectedPerksToSave()) s.picks.push_back({perk, picks});
  }
  s.cards = Cards();
  return tl::RecordJson::Write(s);
}

}  // namespace game
