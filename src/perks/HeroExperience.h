#pragma once
// The hero's experience in a level run: XP from crystals, level-ups on a growing curve, and the
// perk choice each level-up opens.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class Hero;

class HeroExperience : public tl::Behaviour {
 public:
  static HeroExperience* Instance() { return _instance.Get(); }

  static void Describe(tl::Fields<HeroExperience>& f);

  void OnCreate() override;

  // XP needed to go from `level` to the next one.
  static int Threshold(int firstLevelXP, float nextLevelXPScale, int level);

  // Crystals call this; a dead hero gains nothing. One call raises at most one level.
  void AddXP(int value);

  int XP() const { return _xp; }
  int MaxXP() const { return _maxXp; }
  int Level() const { return _level; }

  tl::Event<float> OnXPUpdate;  // fill of the bar, in [0, 1]
  tl::Event<int> OnLevelUpdate;

 private:
  void RaiseXPUpdate();
  void OpenChoice();

  static inline tl::Ref<HeroExperience> _instance;

  int _firstLevelXP = 100;
  float _nextLevelXPScale = 1.2f;
  int _xp = 0;
  int _maxXp = 0;
  int _level = 0;
  tl::Ref<Hero> _hero;
};

}  // namespace game
