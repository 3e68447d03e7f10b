/*
 * Exposes the popup's name text and OK button as named fields, and does nothing else.
 */
#include "merge/NewCarPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::CarsMerge {

void NewCarPopup::Describe(tl::Fields<NewCarPopup>& f) {
  f.Field("_carNameText", &NewCarPopup::_carNameText).Field("_okButton", &NewCarPopup::_okButton);
}

}  // namespace game::CarsMerge
