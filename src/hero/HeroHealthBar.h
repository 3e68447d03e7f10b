#pragma once
// The hero's health bar: the fill of the "Mask_red" child shows the current share of health,
// and the bar grows wider with the maximum health.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Image;
class RectTransform;
}  // namespace tl

namespace game {

class HeroHealthBar : public tl::Behaviour {
 public:
  void OnCreate() override;

 private:
  void Hero_OnHealthChange(float current, float max);

  tl::Ref<tl::RectTransform> _rectTransform;
  tl::Ref<tl::Image> _hpIm;
  float _startMaxHP = 0;
  tl::Connection _healthChange;
};

}  // namespace game
