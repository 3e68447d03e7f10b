#pragma once
// A trail of footsteps on the ground from one object to another. Steps lie one `_stepOffset.z`
// apart, alternately left and right of the line, and a light runs along them from the origin's
// end to the target's end. Spare steps are kept hidden for when the trail grows again.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class SceneObject;
class SpriteRenderer;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class StepsArrow : public tl::Behaviour {
 public:
  // Runs shorter than this pause between two lights.
  static constexpr int kPausedRunBelow = 12;

  static void Describe(tl::Fields<StepsArrow>& f);

  // Activates the trail and starts one more light run (a running one is not stopped).
  void Show(tl::SceneObject* origin, tl::SceneObject* target);
  // Deactivates it, which ends the light runs.
  void Hide();

  tl::SceneObject* Origin() const { return _origin.Get(); }
  tl::SceneObject* Target() const { return _target.Get(); }
  std::vector<tl::SpriteRenderer*> ActiveSteps() const;
  int HiddenStepCount() const { return static_cast<int>(_disableSteps.size()); }
  // Steps the trail needs between `from` and `to`.
  int StepCount(tl::Vec3 from, tl::Vec3 to) const;

  void OnCreate() override;
  void EveryPhysicsStep() override;

 private:
  void FitStepCount(int n);
  void LayOut(tl::Vec3 origin, tl::Vec3 target);
  tl::Routine Animation();
  static void SetAlpha(tl::SpriteRenderer& step, float alpha);
  void Light(tl::SpriteRenderer& step);

  tl::Vec3 _stepOffset{0.3f, 0, 1};
  tl::Ref<tl::SceneObject> _origin;
  tl::Ref<tl::SceneObject> _target;
  std::vector<tl::Ref<tl::SpriteRenderer>> _activeSteps;
  std::vector<tl::Ref<tl::SpriteRenderer>> _disableSteps;
  bool _warnedNoSpacing = false;
};

}  // namespace game
