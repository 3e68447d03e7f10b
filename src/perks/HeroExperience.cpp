#include "perks/HeroExperience.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/Game.h"
#include "game/Singleton.h"
#include "hero/Hero.h"
#include "hero/HeroSkinManager.h"
#include "perks/ExperienceSnapshot.h"
#include "perks/Perk.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"

namespace game {
namespace {

constexpr const char* kFirstChoicePerk = "SplashBullets";

// On creation the hero's children are not switched on yet: a perk counts when its objects up
// to the hero are on, and not on a skin that is being swapped out (gone at the end of frame).
bool Counts(const tl::SceneObject& object, const tl::SceneObject& hero) {
  for (const tl::SceneObject* o = &object; o && o != &hero; o = o->Parent())
    if (!o->ActiveSelf() || o->IsDestroyPending()) return false;
  return !hero.IsDestroyPending();
}

std::vector<Perk*> Live(const std::vector<tl::Ref<Perk>>& pool) {
  std::vector<Perk*> live;
  for (const tl::Ref<Perk>& perk : pool)
    if (perk) live.push_back(perk.Get());
  return live;
}

bool Contains(const std::vector<tl::Ref<Perk>>& pool, const Perk* perk) {
  return std::find(pool.begin(), pool.end(), perk) != pool.end();
}

Perk* TakeRandom(std::vector<Perk*>& source) {
  int index = tl::Random::Range(0, static_cast<int>(source.size()));
  Perk* perk = source[index];
  source.erase(source.begin() + index);
  return perk;
}

// How many of the first places go to raises of active perks: two while both pools hold
// several perks, more as the perks to unlock run out.
int RaisePlaces(int activeCount, int disableCount) {
  if (activeCount <= 1 || disableCount == 0) return activeCount;
  return disableCount == 1 ? 3 : 2;
}

}  // namespace

bool HeroExperience::IsPerkClass(const std::string& name) {
  const tl::TypeInfo* type = tl::Types::Find(name);
  if (!type || !type->createComponent) return false;
  std::unique_ptr<tl::Component> probe = type->createComponent();
  return dynamic_cast<Perk*>(probe.get()) != nullptr;
}

void HeroExperience::Describe(tl::Fields<HeroExperience>& f) {
  f.Field("_firstLevelXP", &HeroExperience::_firstLevelXP)
      .Field("_nextLevelXPScale", &HeroExperience::_nextLevelXPScale)
      .Method("AddXP", &HeroExperience::AddXP);
}

// The skin manager sits before this component on the hero, so the skin's perks are in place.
void HeroExperience::OnCreate() {
  _instance = this;
  _maxXp = _firstLevelXP;
  _hero = GetObject().GetComponent<Hero>();
  _snapshot = ExperienceSnapshot::Add();
  CollectPerks();
  if (auto* skins = GetObject().GetComponent<HeroSkinManager>())
    _skinChange = skins->OnSkinChange.Subscribe(
        this, [this](HeroSkin* skin) { SkinManager_OnSkinChange(skin); });
}

void HeroExperience::OnStart() { MoveStartActivePerks(); }

void HeroExperience::CollectPerks() {
  _disablePerks.clear();
  _activePerks.clear();
  for (Perk* perk : GetObject().GetComponentsInChildren<Perk>(true))
    if (Counts(perk->GetObject(), GetObject())) _disablePerks.emplace_back(perk);
}

void HeroExperience::MoveStartActivePerks() {
  auto starts = [](const tl::Ref<Perk>& perk) { return perk && perk->Active(); };
  for (const tl::Ref<Perk>& perk : _disablePerks)
    if (starts(perk)) _activePerks.push_back(perk);
  std::erase_if(_disablePerks, starts);
}

// A new skin brings new perks (the merge board swaps it in the menu). Once picks were made the
// pools stay: a skin never changes during a level.
void HeroExperience::SkinManager_OnSkinChange(HeroSkin*) {
  if (!_selectedPerksToSave.empty()) return;
  CollectPerks();
  if (Started()) MoveStartActivePerks();
}

int HeroExperience::Threshold(int firstLevelXP, float nextLevelXPScale, int level) {
  float power = std::pow(nextLevelXPScale, static_cast<float>(level));
  return tl::RoundHalfToEven(static_cast<float>(firstLevelXP) * power);
}

std::string HeroExperience::PerkName(const Perk& perk) { return TypeDisplayName(typeid(perk)); }

void HeroExperience::AddXP(int value) {
  if (!_hero || !_hero->Alive()) return;
  if (value < 0) {
    tl::Log::Warning("HeroExperience: experience {} refused, it only grows", value);
    return;
  }
  _xp = tl::SaturatingAdd(_xp, value);
  if (_xp >= _maxXp) {
    ++_level;
    OnLevelUpdate.Invoke(_level);
    _xp -= _maxXp;
    _maxXp = Threshold(_firstLevelXP, _nextLevelXPScale, _level);
    OpenChoice();
  }
  RaiseXPUpdate();
}

float HeroExperience::Fill() const {
  float fill = _maxXp > 0 ? static_cast<float>(_xp) / static_cast<float>(_maxXp) : 1.0f;
  return tl::Clamp01(fill);
}

void HeroExperience::RaiseXPUpdate() { OnXPUpdate.Invoke(Fill()); }

// The very first level-up of the game offers the gun's own upgrade alone. Crystals swept in
// after a win still count, but a pick could change nothing and would hold up the win panel.
void HeroExperience::OpenChoice() {
  Game* game = Game::Instance.Get();
  if (game && game->GameState() == Game::State::Win) return;
  if (!ChoiceOpener) return;
  ChoiceOpener(game && game->Level() == 1 && _level == 1 ? FindPerk(kFirstChoicePerk) : nullptr);
}

std::vector<Perk*> HeroExperience::GetRandomPerks() {
  std::vector<Perk*> active = ActivePerks();
  std::vector<Perk*> fresh = DisablePerks();
  std::vector<Perk*> usable;
  std::copy_if(active.begin(), active.end(), std::back_inserter(usable),
               [](Perk* perk) { return perk->CanUse(); });
  int raisePlaces = RaisePlaces(static_cast<int>(active.size()), static_cast<int>(fresh.size()));

  std::vector<Perk*> offer;
  for (auto it = usable.begin(); it != usable.end() && offer.size() < kOfferSize;) {
    if ((*it)->RequireUse()) {
      offer.push_back(*it);
      it = usable.erase(it);
    } else {
      ++it;
    }
  }
  while (offer.size() < kOfferSize) {
    bool raise = static_cast<int>(offer.size()) < raisePlaces && !usable.empty();
    std::vector<Perk*>& source = raise ? usable : fresh;
    if (source.empty()) break;
    offer.push_back(TakeRandom(source));
  }
  return offer;
}

// A perk that is already working is raised even if it is still waiting in the unlock pool
// (its start-active flag moves it only on start): activating it twice would double its
// parameters.
void HeroExperience::SelectPerk(Perk* perk) {
  if (!perk) return;
  bool raise = Contains(_activePerks, perk) || perk->Active();
  std::erase(_disablePerks, tl::Ref<Perk>(perk));
  if (!Contains(_activePerks, perk)) _activePerks.emplace_back(perk);
  if (raise)
    perk->UpgradeParam();
  else
    perk->Activate();
  CountPick(PerkName(*perk));
}

void HeroExperience::CountPick(const std::string& name) {
  for (auto& [key, count] : _selectedPerksToSave)
    if (key == name) {
      ++count;
      return;
    }
  _selectedPerksToSave.emplace_back(name, 1);
}

void HeroExperience::SetPerksFromSaveData(int xp, const PerkPicks& perks) {
  for (const auto& [name, count] : perks) _level += std::max(count, 0);
  OnLevelUpdate.Invoke(_level);
  _xp = xp;
  _maxXp = Threshold(_firstLevelXP, _nextLevelXPScale, _level);
  RaiseXPUpdate();
  for (const auto& [name, count] : perks) {
    Perk* perk = FindPerk(name);
    if (!perk) {
      tl::Log::Error("NOT EXIST PERK {}", IsPerkClass(name) ? name : "");
      continue;
    }
    for (int i = 0; i < count; ++i) SelectPerk(perk);
  }
}

Perk* HeroExperience::FindPerk(const std::string& name) const {
  for (const auto* pool : {&_activePerks, &_disablePerks})
    for (const tl::Ref<Perk>& perk : *pool)
      if (perk && PerkName(*perk) == name) return perk.Get();
  return nullptr;
}

std::vector<Perk*> HeroExperience::DisablePerks() const { return Live(_disablePerks); }
std::vector<Perk*> HeroExperience::ActivePerks() const { return Live(_activePerks); }

}  // namespace game
