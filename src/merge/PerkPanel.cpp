/*
 * Copies a perk's icon and header into the panel's widgets, passing over a widget that isn't set.
 */
#include "merge/PerkPanel.h"

#include "perks/Perk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::CarsMerge {

void PerkPanel::Describe(tl::Fields<PerkPanel>& f) {
  f.Field("_icon", &PerkPanel::_icon).Field("_header", &PerkPanel::_header);
}

void PerkPanel::Initialize(const Perk& perk) {
  if (_icon) _icon->sprite = perk.Icon();
  if (_header) _header->text = perk.Header();
}

// Returns a reference, so the empty fallback is static.
const std::string& PerkPanel::Header() const {
  static const std::string none;
  return _header ? _header->text : none;
}

}  // namespace game::CarsMerge
