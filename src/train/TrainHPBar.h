#pragma once
// The train's health bar on the game screen. It is shown for two reasons, a train-attack wave
// and a hero far from the train, and hidden only when neither holds.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class RectTransform;
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class TrainHPBar : public tl::Behaviour {
 public:
  static inline tl::Ref<TrainHPBar> Instance;

  static void Describe(tl::Fields<TrainHPBar>& f);

  void Show(bool byWave);
  void Hide(bool byWave);
  bool Shown() const { return _showByWave || _showByDistance; }
  float Fill() const;

  void OnCreate() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  void WhenDestroyed() override;

 private:
  void UpdateBar();
  void Apply();

  tl::Ref<tl::RectTransform> _line;
  // What shows and hides; the behaviour stays on an active object so that it hears the train.
  tl::Ref<tl::SceneObject> _bar;
  bool _showByWave = false;
  bool _showByDistance = false;
  tl::Connection _healthChange;
};

}  // namespace game
