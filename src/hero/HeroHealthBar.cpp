/*
 * Follows the hero's health event and also runs its handler once by hand, so the bar is right
 * before the first change arrives.
 */
#include "hero/HeroHealthBar.h"

#include "hero/Hero.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

void HeroHealthBar::OnCreate() {
  _rectTransform = GetObject().GetComponent<tl::RectTransform>();
  if (tl::SceneObject* mask = GetObject().FindChild("Mask_red"))
    _hpIm = mask->GetComponent<tl::Image>();
  Hero* hero = Hero::Instance.Get();
  if (!hero) {
    tl::Log::Warning("'{}' found no hero to show the health of", GetObject().Name());
    return;
  }
  _healthChange = hero->OnHealthChange.Subscribe(
      this, [this](float current, float max) { Hero_OnHealthChange(current, max); });
  // Set before the first refresh, so that call finds the maximum unchanged and leaves the width
  // alone.
  _startMaxHP = hero->MaxHP();
  Hero_OnHealthChange(hero->CurrentHP(), hero->MaxHP());
}

// A bar made before the hero had any health takes the first maximum as its own.
void HeroHealthBar::Hero_OnHealthChange(float current, float max) {
  if (_hpIm) _hpIm->fillAmount = max > 0 ? current / max : 0;
  if (max == _startMaxHP) return;
  if (_rectTransform && _startMaxHP > 0) {
    tl::Vec2 size = _rectTransform->Size();
    // Scaling by the ratio to the last maximum carries on from change to change: going from 100 to
    // 150 turns a width of 200 into 300.
    _rectTransform->SetSize({size.x * max / _startMaxHP, size.y});
  }
  _startMaxHP = max;
}

}  // namespace game
