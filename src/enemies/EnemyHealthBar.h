#pragma once
// The small bar over an enemy's head. The red fill drops at once on a hit; the white fill
// lags behind to show what was lost, then slides down. The bar hides a while after the last hit.
// It never shows under the HUD: an ordinary bar hides there, one kept in view (the boss's)
// slides down to just below the HUD's edge.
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
  void LateInFrame() override;

  void setDamage(float currHP, float MaxHp);

  float RedFill() const;
  float WhiteFill() const;
  bool Shown() const { return _shown; }
  // Hidden because the HUD covers where it would be.
  bool Covered() const { return _covered; }
  // Where it floats over the head, in its parent's space.
  tl::Vec3 RestLocalPosition() const { return _restLocalPosition; }

 private:
  tl::Routine HideLater();
  tl::Routine AllowWhiteScaleLater();
  void SetShown(bool shown);
  void ShowFills();
  void KeepOutFromUnderTheHud();
  static float FillOf(const tl::SceneObject* fill);

  float _timeToHide = 2;
  bool _keepInView = false;
  tl::Ref<tl::SceneObject> _red;
  tl::Ref<tl::SceneObject> _white;
  tl::Ref<tl::SceneObject> _back;
  bool _whiteScaleAllowed = false;
  bool _shown = false;
  bool _covered = false;
  tl::Vec3 _restLocalPosition;
  tl::RoutineHandle _hide;
  tl::RoutineHandle _allowWhiteScaleTween;
};

}  // namespace game
