#pragma once
// A popup naming a new main soldier, with an OK button. It has no behaviour: nothing opens it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Button;
class Text;
}  // namespace tl

namespace game::CarsMerge {

class NewCarPopup : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<NewCarPopup>& f);

 private:
  tl::Ref<tl::Text> _carNameText;
  tl::Ref<tl::Button> _okButton;
};

}  // namespace game::CarsMerge
