/*
 * Keeps the sound switch in three places at once: the flag here, the stored number and the sprite
 * on the button.
 */
#include "ui/SoundsButton.h"

#include "game/GameSettings.h"
#include "game/KeySave.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Image.h"

namespace game {

void SoundsButton::Describe(tl::Fields<SoundsButton>& f) {
  f.Field("_image", &SoundsButton::_image)
      .Field("_soundOn", &SoundsButton::_soundOn)
      .Field("_soundOff", &SoundsButton::_soundOff)
      .Method("OnBtnClick", &SoundsButton::OnBtnClick);
}

void SoundsButton::OnCreate() {
  // With nothing stored the sound is on; a stored number other than 1 reads as off.
  _isSoundOn = KeySave::GetInt(KeySave::sounds, 1) == 1;
  ShowState();
}

void SoundsButton::OnBtnClick() {
  _isSoundOn = !_isSoundOn;
  KeySave::SetInt(KeySave::sounds, _isSoundOn ? 1 : 0);
  // Takes no argument, so the new choice is stored first.
  GameSettings::ApplySound();
  ShowState();
}

void SoundsButton::ShowState() {
  if (_image) _image->sprite = _isSoundOn ? _soundOn : _soundOff;
}

}  // namespace game
