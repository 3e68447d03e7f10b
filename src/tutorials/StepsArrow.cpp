/*
 * Keeps a row of footstep sprites laid between two objects that may both move. Each physics step
 * computes how many steps the distance needs, moves sprites between the active and the spare list
 * to match, and places the active ones anew. A separate routine, started by each showing, walks
 * the same active list backwards and fades its steps up and down. As the list can change between
 * two of its waits, the routine checks its index on every round.
 */
#include "tutorials/StepsArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.1f;
constexpr float kLitAlpha = 1;
constexpr float kFadeSeconds = 0.2f;
constexpr float kLitSeconds = 0.2f;
constexpr float kStepSeconds = 0.05f;
constexpr float kPauseSeconds = 0.6f;
constexpr float kAboveGround = 0.2f;

void DropDestroyed(std::vector<tl::Ref<tl::SpriteRenderer>>& steps) {
  std::erase_if(steps, [](const tl::Ref<tl::SpriteRenderer>& s) { return !s; });
}

}  // namespace

void StepsArrow::Describe(tl::Fields<StepsArrow>& f) {
  f.Field("_stepOffset", &StepsArrow::_stepOffset);
}

// Children become active after their parent's creation hook: they are looked for as they
// are set in the template.
void StepsArrow::OnCreate() {
  for (tl::SpriteRenderer* step : GetObject().GetComponentsInChildren<tl::SpriteRenderer>(true))
    if (step->GetObject().ActiveSelf()) _activeSteps.emplace_back(step);
}

void StepsArrow::Show(tl::SceneObject* origin, tl::SceneObject* target) {
  _origin = origin;
  _target = target;
  GetObject().SetActive(true);
  // Hiding ends the routine by deactivating the object, so each showing has to start it again,
  // after the activation.
  StartRoutine(Animation());
}

void StepsArrow::Hide() {
  GetObject().SetActive(false);
  // Spare steps are included because a step can be moved to that list in the middle of a fade.
  for (auto* steps : {&_activeSteps, &_disableSteps})
    for (const tl::Ref<tl::SpriteRenderer>& step : *steps)
      if (step) tl::Tweens::Kill(*step);
}

std::vector<tl::SpriteRenderer*> StepsArrow::ActiveSteps() const {
  std::vector<tl::SpriteRenderer*> out;
  for (const tl::Ref<tl::SpriteRenderer>& step : _activeSteps)
    if (step) out.push_back(step.Get());
  return out;
}

int StepsArrow::StepCount(tl::Vec3 from, tl::Vec3 to) const {
  if (_stepOffset.z <= 0) return 0;
  // Rounded up so the trail covers the whole way: a distance of 7.3 with a spacing of 1 gives 8
  // steps, a distance of 0 gives none.
  return static_cast<int>(std::ceil(tl::Vec3::Distance(from, to) / _stepOffset.z));
}

void StepsArrow::EveryPhysicsStep() {
  tl::SceneObject* origin = _origin.Get();
  tl::SceneObject* target = _target.Get();
  if (!origin || !target) return;
  // With such a spacing the count is 0 and all steps go to the spare list; the flag keeps the
  // error from being logged on every physics step.
  if (_stepOffset.z <= 0 && !_warnedNoSpacing) {
    tl::Log::Error("StepsArrow of '{}': field _stepOffset has z {} <= 0; no steps are laid",
                   GetObject().Name(), _stepOffset.z);
    _warnedNoSpacing = true;
  }
  tl::Vec3 from = origin->GetTransform().Position();
  tl::Vec3 to = target->GetTransform().Position();
  FitStepCount(StepCount(from, to));
  LayOut(from, to);
}

// New steps copy an existing one; a trail whose steps were all hidden copies a hidden one.
void StepsArrow::FitStepCount(int n) {
  // Destroyed steps go first: the code below dereferences list entries without testing them.
  DropDestroyed(_activeSteps);
  DropDestroyed(_disableSteps);
  auto count = static_cast<size_t>(std::max(n, 0));
  // Copies are made only for what both lists together lack. With 8 active, 2 spare and 12 needed,
  // two copies are made here and the two spares are shown by the next loop.
  while (_activeSteps.size() + _disableSteps.size() < count) {
    tl::SpriteRenderer* model =
        !_activeSteps.empty() ? _activeSteps.front().Get()
                              : (!_disableSteps.empty() ? _disableSteps.front().Get() : nullptr);
    if (!model) return;
    tl::SceneObject* copy = tl::Instantiate(model->GetObject(), &GetObject());
    tl::SpriteRenderer* step = copy ? copy->GetComponent<tl::SpriteRenderer>() : nullptr;
    if (!step) return;
    copy->SetActive(true);
    _activeSteps.emplace_back(step);
    SetAlpha(*step, kDimAlpha);
  }
  while (_activeSteps.size() < count) {
    // The spare list cannot be empty here, since the loop above returns unless both lists together
    // reach the count.
    tl::Ref<tl::SpriteRenderer> step = _disableSteps.front();
    _disableSteps.erase(_disableSteps.begin());
    _activeSteps.push_back(step);
    step->GetObject().SetActive(true);
    SetAlpha(*step, kDimAlpha);
  }
  while (_activeSteps.size() > count) {
    tl::Ref<tl::SpriteRenderer> step = _activeSteps.front();
    _activeSteps.erase(_activeSteps.begin());
    _disableSteps.push_back(step);
    step->GetObject().SetActive(false);
  }
}

// Step 0 lies at the target, the last one nearest the origin; odd steps to the right of the
// way, even ones to the left and mirrored: a left and a right foot.
void StepsArrow::LayOut(tl::Vec3 origin, tl::Vec3 target) {
  // Points from the target back to the origin. If both are at the same place the count is 0, so
  // the loop below places nothing.
  tl::Vec3 dir = (origin - target).Normalized();
  tl::Vec3 side = tl::Quat::AngleAxis(90, tl::Vec3::Up()) * dir;
  // The first turn faces the target, the second tips the upright sprite over to lie on the ground.
  tl::Quat flat = tl::Quat::LookRotation(-dir) * tl::Quat::AngleAxis(90, tl::Vec3::Right());
  for (size_t i = 0; i < _activeSteps.size(); ++i) {
    tl::SpriteRenderer& step = *_activeSteps[i];
    bool odd = i % 2 == 1;
    tl::Vec3 p = target + tl::Vec3::Up() * kAboveGround +
                 dir * (static_cast<float>(i) * _stepOffset.z) +
                 side * (_stepOffset.x * (odd ? 1.0f : -1.0f));
    tl::Transform& t = step.GetTransform();
    t.SetPosition(p);
    t.SetRotation(flat);
    step.flipX = !odd;
  }
}

// The light runs from the origin's end to the target's end, one step every 0.05 s; short
// trails rest between two runs.
tl::Routine StepsArrow::Animation() {
  // A hidden trail may have been cut off with steps still half lit.
  for (const tl::Ref<tl::SpriteRenderer>& step : _activeSteps)
    if (step) SetAlpha(*step, kDimAlpha);
  int k = static_cast<int>(_activeSteps.size()) - 1;
  while (true) {
    if (k >= 0 && k < static_cast<int>(_activeSteps.size()))
      if (tl::SpriteRenderer* step = _activeSteps[static_cast<size_t>(k)].Get()) Light(*step);
    k -= 1;
    if (k < 0) {
      k = static_cast<int>(_activeSteps.size()) - 1;
      // One step's light lasts 0.2 + 0.2 + 0.2 = 0.6 s, the time of 12 steps at 0.05 s. In a
      // shorter trail the next run would reach steps that are still fading, so it waits 0.6 s
      // first: 8 steps take 0.4 + 0.6 = 1 s a run.
      if (_activeSteps.size() < static_cast<size_t>(kPausedRunBelow))
        co_await tl::WaitSeconds(kPauseSeconds);
    }
    co_await tl::WaitSeconds(kStepSeconds);
  }
}

void StepsArrow::Light(tl::SpriteRenderer& step) {
  // The callbacks run later, when the step may be destroyed, so they hold a reference and test it.
  tl::Ref<tl::SpriteRenderer> ref = &step;
  tl::Tweens::Fade(step, kLitAlpha, kFadeSeconds)
      .SetEase(tl::Ease::Linear)
      .OnComplete([ref] {
        if (!ref) return;
        tl::Tweens::Delay(*ref, kLitSeconds, [ref] {
          if (ref) tl::Tweens::Fade(*ref, kDimAlpha, kFadeSeconds).SetEase(tl::Ease::Linear);
        });
      });
}

void StepsArrow::SetAlpha(tl::SpriteRenderer& step, float alpha) {
  step.color = step.color.WithAlpha(alpha);
}

}  // namespace game
