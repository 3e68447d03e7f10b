/*
 * Runs the life of a perk: StartPerk finds the hero, applies the saved global level and activates
 * a perk flagged to start active. Activate fills the list of raisable parameters, which
 * UpgradeParam then walks and shrinks. GlobalUpgrade works on the saved level alone and leaves the
 * running parameters untouched.
 */
#include "perks/Perk.h"

#include <algorithm>

#include "game/Game.h"
#include "game/KeySave.h"
#include "hero/Hero.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"

namespace game {

void Perk::Describe(tl::Fields<Perk>& f) {
  f.Field("_active", &Perk::_active)
      .Field("_icon", &Perk::_icon)
      .Field("_header", &Perk::_header)
      .Field("_description", &Perk::_description);
}

Hero* Perk::FindParentHero() const { return GetObject().GetComponentInParent<Hero>(true); }

bool Perk::StartPerk() {
  _hero = FindParentHero();
  if (!_hero) {
    _active = false;
    SetEnabled(false);
    return false;
  }
  // Comes before Activate, yet Active() already tells the start-active flag here, which MagnetPerk
  // relies on. The max treats a negative saved level as zero.
  ApplyPerkGlobalLevel(std::max(0, KeySave::GetInt(_upgradeSaveKey())));
  if (_active) Activate();
  if (Game* game = Game::Instance.Get()) {
    _levelBegin = game->OnLevelBegin.Subscribe(this, [this] { _gameStarted = true; });
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { _gameStarted = false; });
  }
  return true;
}

void Perk::Activate() {
  _active = true;
  for (PerkParam* p : GetParams()) _upgradeableParams.push_back(p);
  if (Hero* hero = _hero.Get()) _heroDie = hero->OnDie.Subscribe(this, [this] { _active = false; });
  OnActivate.Invoke();
}

// Picks raise the parameters in turn; a parameter at its maximum leaves the list, and the
// next one moves into its place.
void Perk::UpgradeParam() {
  if (_upgradeableParams.empty()) return;
  ++_level;
  PerkParam* p = _upgradeableParams[static_cast<size_t>(_currentParam)];
  p->AddLevel();
  // With A, B, C and index 1, a full B is erased and index 1 then means C. If C is the one erased,
  // the index is past the end and wraps to 0 below, so it stays valid while the list has entries.
  if (p->CurrentLevel() == p->MaxLevel()) {
    _upgradeableParams.erase(_upgradeableParams.begin() + _currentParam);
    if (_upgradeableParams.empty()) {
      _canUse = false;
      return;
    }
  } else {
    ++_currentParam;
  }
  if (_currentParam >= static_cast<int>(_upgradeableParams.size())) _currentParam = 0;
}

PerkParam* Perk::GetUpgradeableParam() const {
  if (_upgradeableParams.empty()) return nullptr;
  return _upgradeableParams[static_cast<size_t>(_currentParam)];
}

// The bought level takes effect when the perk next starts, not in the running level.
Perk::GlobalUpgradeResult Perk::GlobalUpgrade() {
  const std::string key = _upgradeSaveKey();
  int a = std::max(0, KeySave::GetInt(key));
  int next = tl::SaturatingAdd(a, 1);
  PerkParam* p = GetUpgradeableParam(next);
  // Checked before the save, so a perk without a parameter keeps its stored level.
  if (!p) {
    tl::Log::Error("perk {} has no parameter for global levels", _header);
    return {_icon, _header, 0, 0};
  }
  KeySave::SetInt(key, next);
  float s = static_cast<float>(p->UpgradeAddValue());
  float b = p->UpgradeBaseValue();
  float v = p->Value();
  // With base 100, value 10 and a going from 2 to 3, the panel shows 120 and 130, or 80 and 70
  // when the sign is -1.
  return {p->Icon().empty() ? _icon : p->Icon(), p->UpgradeTitle(),
          b + v * s * static_cast<float>(a), b + s * v * static_cast<float>(next)};
}

void Perk::SplitGlobalLevel(int level, PerkParam& odd, PerkParam& even) {
  // Level 5 splits into 3 for odd and 2 for even.
  odd.SetUpgradeLevel(level / 2 + level % 2);
  even.SetUpgradeLevel(level / 2);
}

PerkParam* Perk::AlternateParam(int level, PerkParam& odd, PerkParam& even) {
  return level % 2 == 1 ? &odd : &even;
}

}  // namespace game
