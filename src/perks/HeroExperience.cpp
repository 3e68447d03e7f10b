#include "perks/HeroExperience.h"

#include <cmath>

#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"

namespace game {

void HeroExperience::Describe(tl::Fields<HeroExperience>& f) {
  f.Field("_firstLevelXP", &HeroExperience::_firstLevelXP)
      .Field("_nextLevelXPScale", &HeroExperience::_nextLevelXPScale);
}

void HeroExperience::OnCreate() {
  _instance = this;
  _maxXp = _firstLevelXP;
  _hero = GetObject().GetComponent<Hero>();
}

// Single precision throughout, rounded half to even: the curve the designers tuned against.
int HeroExperience::Threshold(int firstLevelXP, float nextLevelXPScale, int level) {
  float power = std::pow(nextLevelXPScale, static_cast<float>(level));
  return tl::RoundHalfToEven(static_cast<float>(firstLevelXP) * power);
}

void HeroExperience::AddXP(int value) {
  if (!_hero || !_hero->Alive()) return;
  _xp += value;
  if (_xp >= _maxXp) {
    ++_level;
    OnLevelUpdate.Invoke(_level);
    _xp -= _maxXp;
    _maxXp = Threshold(_firstLevelXP, _nextLevelXPScale, _level);
    OpenChoice();
  }
  RaiseXPUpdate();
}

void HeroExperience::RaiseXPUpdate() {
  float fill = _maxXp > 0 ? static_cast<float>(_xp) / static_cast<float>(_maxXp) : 1.0f;
  OnXPUpdate.Invoke(tl::Clamp01(fill));
}

void HeroExperience::OpenChoice() {}

}  // namespace game
