#pragma once
// Turns all sound on and off; the choice is stored under "sounds" and the button shows it.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Image;
}

namespace game {

class SoundsButton : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<SoundsButton>& f);

  void OnCreate() override;
  void OnBtnClick();
  bool IsSoundOn() const { return _isSoundOn; }

 private:
  void ShowState();

  tl::Ref<tl::Image> _image;
  std::string _soundOn;  // sprites
  std::string _soundOff;
  bool _isSoundOn = true;
};

}  // namespace game
