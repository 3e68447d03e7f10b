#pragma once
// A paid permanent upgrade: a count of purchases kept in the preference store, a price that
// grows with it, and the next step of a fixed cycle bought by each purchase. The caller (the
// upgrade button) checks and takes the money before Upgrade().
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class UpgradeManager : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<UpgradeManager>& f);

  void OnCreate() override;
  // Base: the upgrade sound. Subclasses buy their step after it.
  virtual void Upgrade();

  // The level the button shows: the next one to buy.
  int CurrentLevel() const { return _currentUpgradeId + 1; }
  int UpgradePrice() const { return _basePrice + _addPrice * _currentUpgradeId; }
  int UpgradesBought() const { return _currentUpgradeId; }

 protected:
  virtual std::string _idSaveKey() const = 0;
  void AddLevel();

  int _basePrice = 100;
  int _addPrice = 20;
  int _currentUpgradeId = 0;
};

}  // namespace game
