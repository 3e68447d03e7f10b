#pragma once
// One perk the main soldier's skin starts with: its icon and header.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Image;
class Text;
}  // namespace tl

namespace game {
class Perk;
}

namespace game::CarsMerge {

class PerkPanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PerkPanel>& f);
  void Initialize(const Perk& perk);
  const std::string& Header() const;

 private:
  tl::Ref<tl::Image> _icon;
  tl::Ref<tl::Text> _header;
};

}  // namespace game::CarsMerge
