#pragma once
// A parameter with a second amount that grows with in-level picks only (a grenade's radius next
// to its damage); bought global levels do not reach it.
#include "perks/PerkParam.h"

namespace game {

class PerkParamDouble : public PerkParam {
 public:
  static void Describe(tl::Fields<PerkParamDouble>& f);

  float Value2() const { return _value2; }
  float TotalValue2() const { return _value2 * static_cast<float>(CurrentLevel()); }

 private:
  float _value2 = 0;
};

}  // namespace game
