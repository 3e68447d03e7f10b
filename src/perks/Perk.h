#pragma once
// A hero ability under the hero skin. A level-up pick unlocks an inactive perk or raises one of
// an active perk's parameters, in turn; money buys global levels, stored per perk and applied
// whenever the perk starts. A perk with no hero above it (a skin shown on the merge board)
// switches itself off.
//
// Subclasses override OnStart, call StartPerk() first and attach their own handlers after it
// (so OnActivate handlers miss a perk that starts active). A subclass that overrides
// GetUpgradeableParam(int) adds `using Perk::GetUpgradeableParam;`.
#include <string>
#include <utility>
#include <vector>

#include "perks/PerkParam.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class Hero;

class Perk : public tl::Behaviour {
 public:
  // What the upgrade result panel shows after a bought level.
  struct GlobalUpgradeResult {
    std::string icon;
    std::string name;
    float oldValue = 0;
    float newValue = 0;
  };

  static void Describe(tl::Fields<Perk>& f);

  void OnStart() override { StartPerk(); }

  virtual void Activate();
  void UpgradeParam();
  GlobalUpgradeResult GlobalUpgrade();

  // The parameter the global level `level` raises, or none.
  virtual PerkParam* GetUpgradeableParam(int level) = 0;
  // The parameter the next pick raises, or none when nothing can be raised.
  PerkParam* GetUpgradeableParam() const;
  virtual bool CanUse() const { return _canUse; }
  virtual bool RequireUse() const { return false; }

  const std::string& Icon() const { return _icon; }
  const std::string& Header() const { return _header; }
  const std::string& Description() const { return _description; }
  int Level() const { return _level; }
  bool Active() const { return _active; }
  // The parameters a pick can still raise, in GetParams order.
  const std::vector<PerkParam*>& UpgradeableParams() const { return _upgradeableParams; }

  virtual std::string _upgradeSaveKey() const = 0;
  virtual std::vector<PerkParam*> GetParams() = 0;

  tl::Event<> OnActivate;

 protected:
  // The shared start: global level, start-active activation, level events. False when no
  // hero is above the perk; it is then inactive and switched off.
  bool StartPerk();
  virtual void ApplyPerkGlobalLevel(int level) = 0;

  bool GameStarted() const { return _gameStarted; }
  // The hero above this perk, found on start.
  Hero* ParentHero() const { return _hero.Get(); }
  Hero* FindParentHero() const;
  // Holds a subscription of the perk's own handlers for as long as the perk lives.
  void Keep(tl::Connection connection) { _handlers += std::move(connection); }

  // The two-parameter split of a global level: odd levels to `odd`, even ones to `even`.
  static void SplitGlobalLevel(int level, PerkParam& odd, PerkParam& even);
  static PerkParam* AlternateParam(int level, PerkParam& odd, PerkParam& even);

 private:
  bool _active = false;
  std::string _icon;
  std::string _header = "Perk Name";
  std::string _description = "Description";
  std::vector<PerkParam*> _upgradeableParams;  // into this perk's own parameters
  int _currentParam = 0;
  bool _canUse = true;
  bool _gameStarted = false;
  int _level = 0;
  tl::Ref<Hero> _hero;
  tl::Connection _heroDie;
  tl::Connection _levelBegin;
  tl::Connection _levelFinish;
  tl::Connections _handlers;
};

}  // namespace game
