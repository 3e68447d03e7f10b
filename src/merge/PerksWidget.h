#pragma once
// The perks a hero wearing the main soldier's skin starts the level with, one entry each;
// hidden when there are none.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"

namespace game::CarsMerge {

class PerkPanel;

class PerksWidget : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PerksWidget>& f);

  void OnCreate() override;
  void Refresh();
  std::vector<PerkPanel*> Entries() const;

 private:
  void LayOut();

  tl::TemplateOf<PerkPanel> _perkPrefab;
  float _spacing = 160;
  std::vector<tl::Ref<PerkPanel>> _perks;
  tl::Connection _mainCarChanged;
};

}  // namespace game::CarsMerge
