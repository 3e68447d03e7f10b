#pragma once
// The level's progress in the HUD: the fill spans the share of the wave's enemies killed.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class RectTransform;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class LevelProgressBar : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<LevelProgressBar>& f);

  // The killed share, 0 while the wave holds nobody.
  float Fill() const;

  void OnStart() override;

 private:
  void UpdateBar();

  tl::Ref<tl::RectTransform> _line;
  tl::Connection _enemiesChange;
};

}  // namespace game
