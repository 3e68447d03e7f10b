#pragma once
// Maces circling the hero that hurt what they touch. They turn in a holder of their own at the
// scene's root, which follows the hero every frame, so the hero's own turning never jerks them.
#include <vector>

#include "perks/Perk.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"

namespace tl {
class SceneObject;
}

namespace game {

class HeroMace;

class SpinningMace : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<SpinningMace>& f);
  void OnStart() override;
  void EveryFrame() override;
  void WhenDestroyed() override;
  void Activate() override;

  std::string _upgradeSaveKey() const override { return "SpinningMaceUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&_addDamage, &_addSpeed, &_addMace}; }
  PerkParam* GetUpgradeableParam(int level) override {
    return AlternateParam(level, _addDamage, _addSpeed);
  }

  tl::SceneObject* Container() const { return _container.Get(); }
  const std::vector<tl::Ref<HeroMace>>& Maces() const { return _maces; }
  float MaceDamage() const { return _damage + _addDamage.TotalValue(); }

 protected:
  void ApplyPerkGlobalLevel(int level) override { SplitGlobalLevel(level, _addDamage, _addSpeed); }

 private:
  void AddMace();
  void LayOut();
  void RefreshDamage();

  tl::TemplateOf<HeroMace> _prefab;
  float _height = 1.5f;
  float _radius = 0;
  float _speed = 0;
  float _damage = 0;
  int _count = 1;
  PerkParam _addDamage;
  PerkParam _addSpeed;
  PerkParam _addMace;  // each level adds a mace; its value is not used
  tl::Ref<tl::SceneObject> _container;
  std::vector<tl::Ref<HeroMace>> _maces;
};

}  // namespace game
