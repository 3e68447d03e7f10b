#pragma once
// The hero upgrade: each purchase raises the global level of the next perk of its list, in a
// cycle, and shows the hero's model with the raised value.
#include <vector>

#include "perks/Perk.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"
#include "upgrades/UpgradeManager.h"

namespace game {

class HeroUpgradeManager : public UpgradeManager {
 public:
  static inline tl::Ref<HeroUpgradeManager> Instance;

  static void Describe(tl::Fields<HeroUpgradeManager>& f);

  void OnCreate() override;
  void Upgrade() override;

  // The perk the next purchase raises; null with an empty list.
  Perk* NextPerk() const;

 protected:
  std::string _idSaveKey() const override { return "HeroUpgradeLevel"; }

 private:
  tl::TemplateRef _heroPreview;
  tl::Vec3 _offset;
  float _scale = 1;
  float _angle = -30;
  // Perk templates: a global level is a stored key, so the template's perk can raise it.
  std::vector<tl::TemplateOf<Perk>> _upgradePerks;
};

}  // namespace game
