#pragma once
// Plays one layer of a controller: the current state, the states it is fading out of, the
// transitions that move it on, and the clip events its states pass.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/Pose.h"

namespace tl {

struct FiredEvent {
  std::string_view method;
  float time = 0;  // seconds into the clip
  int layer = 0;
  int state = 0;
};

class LayerPlayer {
 public:
  LayerPlayer(const AnimatorController& controller, int layer);

  // The default state from its start, no fade.
  void Restart();
  // Without a time, a state that is already current goes on; any other starts at 0.
  void Play(int state, std::optional<float> normalizedTime);
  void Advance(float dt, AnimatorParameters& parameters, bool fireEvents,
               std::vector<FiredEvent>& events);
  // Blends the playing states into `out` (which starts from `rest`); a non-empty `only` (per
  // bone) limits it to the bones it marks.
  void Sample(const Pose& rest, Pose& scratch, PoseBlender& blender, Pose& out,
              const std::vector<uint8_t>& only = {}) const;

  // -1 for a layer without states.
  int CurrentState() const { return playing_.empty() ? -1 : playing_.back().state; }
  double NormalizedTime() const { return playing_.empty() ? 0.0 : playing_.back().time; }
  bool InTransition() const { return playing_.size() > 1; }
  float StateWeight(int state) const;

  float Weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }

 private:
  struct Playing {
    int state = 0;
    double time = 0;      // normalised, unwrapped: 2.25 is a quarter into the third pass
    double previous = 0;  // time before this frame's advance
    float weight = 1;
    float fadeStart = 0;          // weight when the current fade began
    std::vector<float> children;  // blend tree weights this frame

    static Playing At(int state, double time, float weight);
  };

  const StateDef& State(int state) const;
  const AnimationClip& Clip(int clip) const;
  void UpdateBlend(Playing& p, const AnimatorParameters& parameters) const;
  double Duration(const Playing& p) const;
  int DominantClip(const Playing& p) const;
  bool Loops(const Playing& p) const;
  void StepFade(float dt);
  void KeepOnlyCurrent();
  void CollectEvents(const Playing& p, std::vector<FiredEvent>& events) const;
  void EvaluateTransitions(AnimatorParameters& parameters);
  bool Ready(const Transition& t, const Playing& p, const AnimatorParameters& parameters) const;
  bool ExitTimeReached(float exitTime, const Playing& p) const;
  void Start(const Transition& t);
  // Most of the time a layer plays one clip at full weight: that needs no blend. False otherwise.
  bool SampleSingleClip(const Pose& rest, Pose& out, const std::vector<uint8_t>& only) const;
  void SampleClip(int clip, double time, float weight, const Pose& rest, Pose& scratch,
                  PoseBlender& blender, const std::vector<uint8_t>& only) const;

  const AnimatorController& controller_;
  const LayerDef& layer_;
  int index_;
  float weight_;
  std::vector<Playing> playing_;  // the current state last
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
};

}  // namespace tl
