#pragma once
// The hero's experience in a level run: XP from crystals, level-ups on a growing curve, and the
// perk choice each level-up opens. It keeps the hero's perks in two pools (to unlock, to raise)
// and counts the picks per perk so that a level in progress can be saved and continued.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class Hero;
class HeroSkin;
class Perk;

class HeroExperience : public tl::Behaviour {
 public:
  // Perk class name -> picks, in the order the perks were first picked.
  using PerkPicks = std::vector<std::pair<std::string, int>>;

  static constexpr int kOfferSize = 4;

  static HeroExperience* Instance() { return _instance.Get(); }
  // Opens the perk choice of a level-up; the interface sets it at registration. `only` is the
  // one perk to offer, or null for the ordinary offer.
  static inline std::function<void(Perk* only)> ChoiceOpener;

  static void Describe(tl::Fields<HeroExperience>& f);

  void OnCreate() override;
  void OnStart() override;

  // XP needed to go from `level` to the next one.
  static int Threshold(int firstLevelXP, float nextLevelXPScale, int level);
  // The name a perk is saved under: its class name.
  static std::string PerkName(const Perk& perk);
  // Whether a saved name is the class name of a registered perk.
  static bool IsPerkClass(const std::string& name);

  // Crystals call this; a dead hero gains nothing. One call raises at most one level.
  void AddXP(int value);

  // Up to four perks: raises of active perks first (those that must be offered leading), then
  // unlocks.
  std::vector<Perk*> GetRandomPerks();
  // Raises an active perk or unlocks an inactive one, and counts the pick.
  void SelectPerk(Perk* perk);
  // Continues a level: replays the saved picks without showing a card. `perks` must not be
  // SelectedPerksToSave(), which the replay fills.
  void SetPerksFromSaveData(int xp, const PerkPicks& perks);

  int XP() const { return _xp; }
  int MaxXP() const { return _maxXp; }
  int Level() const { return _level; }
  // Progress towards the next level, in [0, 1].
  float Fill() const;
  const PerkPicks& SelectedPerksToSave() const { return _selectedPerksToSave; }
  std::vector<Perk*> DisablePerks() const;
  std::vector<Perk*> ActivePerks() const;

  tl::Event<float> OnXPUpdate;  // fill of the bar, in [0, 1]
  tl::Event<int> OnLevelUpdate;

 private:
  void RaiseXPUpdate();
  void OpenChoice();
  void CollectPerks();
  void MoveStartActivePerks();
  void SkinManager_OnSkinChange(HeroSkin* skin);
  Perk* FindPerk(const std::string& name) const;
  void CountPick(const std::string& name);

  static inline tl::Ref<HeroExperience> _instance;

  int _firstLevelXP = 100;
  float _nextLevelXPScale = 1.2f;
  int _xp = 0;
  int _maxXp = 0;
  int _level = 0;
  std::vector<tl::Ref<Perk>> _disablePerks;
  std::vector<tl::Ref<Perk>> _activePerks;
  PerkPicks _selectedPerksToSave;
  tl::Ref<Hero> _hero;
  tl::Connection _skinChange;
  tl::Connection _snapshot;  // the "experience" section of the automation snapshot
};

}  // namespace game
