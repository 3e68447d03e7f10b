#pragma once
// A hero of test perks for the experience: each perk's start flag, CanUse and RequireUse are
// set by the test, with one parameter raised per pick. The game sits in its menu on level 1.
#include <string>
#include <vector>

#include "hero/HeroTestWorld.h"
#include "perks/HeroExperience.h"
#include "perks/Perk.h"

namespace game::test {

class TestPerk : public Perk {
 public:
  std::string _upgradeSaveKey() const override { return "TestPerkUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&param}; }
  PerkParam* GetUpgradeableParam(int) override { return &param; }
  bool CanUse() const override { return canUse && Perk::CanUse(); }
  bool RequireUse() const override { return requireUse; }

  PerkParam param;
  bool canUse = true;
  bool requireUse = false;

 protected:
  void ApplyPerkGlobalLevel(int level) override { param.SetUpgradeLevel(level); }
};

// Distinct classes, so that picks are counted under distinct names.
template <int Id>
class NamedTestPerk : public TestPerk {
 public:
  static void Describe(tl::Fields<NamedTestPerk>& f) {
    tl::Fields<Perk> base = f.template AsBase<Perk>();
    Perk::Describe(base);
  }
};
using Alpha = NamedTestPerk<1>;
using Beta = NamedTestPerk<2>;
using Gamma = NamedTestPerk<3>;  // registered, but on no hero
using Extra = NamedTestPerk<4>;

struct PerkSetup {
  bool active = false;
  bool canUse = true;
  bool requireUse = false;
};

// Designer values as data would set them.
void SetPerkText(TestPerk& perk, const std::string& icon, const std::string& header,
                 const std::string& description);
void SetParamText(PerkParam& param, const std::string& icon, const std::string& header,
                  const std::string& description);

class ExperienceTestHero {
 public:
  // One Extra per setup, after an inactive Alpha and Beta when asked for.
  explicit ExperienceTestHero(const std::vector<PerkSetup>& extras, bool withAlphaAndBeta = false);

  HeroTestWorld world;
  Hero* hero = nullptr;
  HeroExperience* xp = nullptr;
  Alpha* alpha = nullptr;
  Beta* beta = nullptr;
  std::vector<TestPerk*> extras;
};

}  // namespace game::test
