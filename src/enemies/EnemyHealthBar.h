#pragma once
// The small bar over an enemy's head. The red fill drops at once on a hit; the white fill
// lags behind to show what was lost, then slides down. The bar hides a while after the last hit.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Types.h"

namespace game {

class EnemyHealthBar : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<EnemyHealthBar>& f);
  void OnCreate() override;
  void EveryFrame() override;

  void setDamage(float currHP, float MaxHp);

  float RedFill() const;
  float WhiteFill() const;
  bool Shown() const { return _shown; }

 private:
  tl::Routine HideLater();
  tl::Routine AllowWhiteScaleLater();
  void SetShown(bool shown);
  static float FillOf(const tl::SceneObject* fill);

  float _timeToHide = 2;
  tl::Ref<tl::SceneObject> _red;
  tl::Ref<tl::SceneObject> _white;
  tl::Ref<tl::SceneObject> _back;
  bool _whiteScaleAllowed = false;
  bool _shown = false;
  tl::RoutineHandle _hide;
  tl::RoutineHandle _allowWhiteScaleTween;
};

}  // namespace game
