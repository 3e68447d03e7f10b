/*
 * Moves one layer of an animator through time and blends its pose. playing_ holds the states that
 * still show, with the current one last and the ones fading out before it. Advance moves their
 * times, collects the events passed, steps the fade and then looks for a transition; Sample
 * changes none of this and works from the times and weights that Advance left. Times count passes
 * of the motion rather than seconds, so clips of different lengths in a blend stay in step.
 */
#include "platform/anim/LayerPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

// Keeps a degenerate clip from looping without end inside one frame.
constexpr double kMinDuration = 1e-3;
// A state without a motion animates nothing (a layer shows what lies below it); its time still
// runs, so that exit times work on it.
constexpr double kEmptyStateDuration = 1.0;
// Fading states below this weight no longer matter.
constexpr float kNegligibleWeight = 1e-4f;
// Rapid interruptions could stack fades without end; the oldest ones go first.
constexpr size_t kMaxPlaying = 8;

}  // namespace

// The player keeps references into the controller, which must outlive it, and `layer` has to be a
// valid index. The weight is copied, so SetWeight leaves the shared controller alone.
LayerPlayer::LayerPlayer(const AnimatorController& controller, int layer)
    : controller_(controller),
      layer_(controller.layers[static_cast<size_t>(layer)]),
      index_(layer),
      weight_(controller.layers[static_cast<size_t>(layer)].weight) {
  Restart();
}

// Time and previous start out equal, so no stretch counts as passed yet and a state entered at an
// offset does not raise the events before it.
LayerPlayer::Playing LayerPlayer::Playing::At(int state, double time, float weight) {
  Playing p;
  p.state = state;
  p.time = p.previous = time;
  p.weight = weight;
  return p;
}

const StateDef& LayerPlayer::State(int state) const {
  return layer_.states[static_cast<size_t>(state)];
}

const AnimationClip& LayerPlayer::Clip(int clip) const {
  return *controller_.clips[static_cast<size_t>(clip)];
}

void LayerPlayer::Restart() {
  playing_.clear();
  if (layer_.states.empty()) return;
  playing_.push_back(Playing::At(layer_.defaultState, 0.0, 1.0f));
}

// A given time restarts even the current state there. Either way a running fade ends at once with
// the chosen state at full weight.
void LayerPlayer::Play(int state, std::optional<float> normalizedTime) {
  if (!normalizedTime && !playing_.empty() && CurrentState() == state) {
    KeepOnlyCurrent();
    return;
  }
  double time = normalizedTime.value_or(0.0f);
  playing_.assign(1, Playing::At(state, time, 1.0f));
}

// Needs a non-empty playing_, because it erases up to the last element.
void LayerPlayer::KeepOnlyCurrent() {
  playing_.erase(playing_.begin(), playing_.end() - 1);
  playing_.front().weight = 1;
}

float LayerPlayer::StateWeight(int state) const {
  float sum = 0;
  for (const Playing& p : playing_) sum += p.state == state ? p.weight : 0.0f;
  return sum;
}

void LayerPlayer::UpdateBlend(Playing& p, const AnimatorParameters& parameters) const {
  const StateDef& s = State(p.state);
  if (s.clip >= 0) return;
  const BlendTree& tree = s.blend;
  Vec2 input{tree.parameterX >= 0 ? parameters.Value(tree.parameterX) : 0.0f,
             tree.parameterY >= 0 ? parameters.Value(tree.parameterY) : 0.0f};
  tree.Weights(input, p.children);
}

double LayerPlayer::Duration(const Playing& p) const {
  const StateDef& s = State(p.state);
  double duration = 0;
  if (s.clip < 0 && s.blend.children.empty()) return kEmptyStateDuration;
  if (s.clip >= 0) {
    duration = Clip(s.clip).length;
  } else {
    for (size_t i = 0; i < p.children.size(); ++i) {
      duration += p.children[i] * Clip(s.blend.children[i].clip).length;
    }
  }
  return std::max(duration, kMinDuration);
}

// The clip that speaks for the state in events and looping: its own, or the one with the greatest
// weight in a blend, the first on a tie. Gives -1 when there is none.
int LayerPlayer::DominantClip(const Playing& p) const {
  const StateDef& s = State(p.state);
  if (s.clip >= 0 || p.children.empty()) return s.clip;
  auto best = std::max_element(p.children.begin(), p.children.end());
  return s.blend.children[static_cast<size_t>(best - p.children.begin())].clip;
}

bool LayerPlayer::Loops(const Playing& p) const {
  int clip = DominantClip(p);
  return clip >= 0 && Clip(clip).loop;
}

void LayerPlayer::Advance(float dt, AnimatorParameters& parameters, bool fireEvents,
                          std::vector<FiredEvent>& events) {
  if (playing_.empty()) return;
  for (Playing& p : playing_) {
    UpdateBlend(p, parameters);
    const StateDef& s = State(p.state);
    float speed = s.speed * (s.speedParameter >= 0 ? parameters.Value(s.speedParameter) : 1.0f);
    p.previous = p.time;
    // Seconds become passes: 0.5 s at speed 1 in a 2 s motion adds 0.25. A negative speed runs the
    // time backwards.
    p.time += static_cast<double>(dt) * speed / Duration(p);
    if (fireEvents) CollectEvents(p, events);
  }
  // The running fade steps before transitions are looked at, so a fade that starts in this frame
  // keeps its full duration and begins from up-to-date weights.
  StepFade(dt);
  EvaluateTransitions(parameters);
}

void LayerPlayer::StepFade(float dt) {
  if (playing_.size() == 1) return;
  fadeElapsed_ += dt;
  float f = fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
  if (f >= 1.0f) {
    KeepOnlyCurrent();
    return;
  }
  // Scales the old states down from where the fade began, then the current one is overwritten with
  // f. Starts of 0.7 and 0.3 at f = 0.5 give 0.35 and 0.15 beside 0.5, so the sum stays 1.
  for (Playing& p : playing_) p.weight = p.fadeStart * (1 - f);
  playing_.back().weight = f;
}

void LayerPlayer::CollectEvents(const Playing& p, std::vector<FiredEvent>& events) const {
  int clipIndex = DominantClip(p);
  if (clipIndex < 0 || p.time == p.previous) return;
  const AnimationClip& clip = Clip(clipIndex);
  if (clip.events.empty() || clip.length <= 0) return;
  bool forward = p.time > p.previous;
  double lo = std::min(p.time, p.previous), hi = std::max(p.time, p.previous);
  // Each pass of a looping clip raises its events again; a clamped clip has one pass.
  double firstPass = clip.loop ? std::floor(lo) : 0.0, lastPass = clip.loop ? std::floor(hi) : 0.0;
  size_t n = clip.events.size();
  auto pass = [&](double k) {
    for (size_t j = 0; j < n; ++j) {
      // Running backwards goes through the list from its end, so that events sorted by time are
      // raised in the order they are passed.
      const ClipEvent& e = clip.events[forward ? j : n - 1 - j];
      double at = k + e.time / clip.length;
      // One end of the range is left out so that an event on the border of two frames is raised
      // once. In a looping 2 s clip an event at 0.5 s lies at 0.25 of a pass; going from 0.9 to
      // 1.3 raises it at 1.25.
      if (forward ? lo <= at && at < hi : lo < at && at <= hi) {
        events.push_back({e.method, e.time, index_, p.state});
      }
    }
  };
  if (forward) {
    for (double k = firstPass; k <= lastPass; ++k) pass(k);
  } else {
    for (double k = lastPass; k >= firstPass; --k) pass(k);
  }
}

bool LayerPlayer::ExitTimeReached(float exitTime, const Playing& p) const {
  if (!Loops(p) || exitTime >= 1.0f) return p.time >= exitTime;
  // Below one pass, a looping state may leave at that point of every pass.
  double lo = std::min(p.time, p.previous), hi = std::max(p.time, p.previous);
  // The latest pass whose exit point has been reached. With an exit time of 0.75, going from 1.7
  // to 1.8 gives pass 1, and its point 1.75 lies after 1.7, so it counts. In the next frame 1.75
  // is already behind, and the transition waits for the following pass.
  double pass = std::floor(hi - exitTime);
  return pass >= 0 && exitTime + pass > lo;
}

bool LayerPlayer::Ready(const Transition& t, const Playing& p,
                        const AnimatorParameters& parameters) const {
  if (t.hasExitTime && !ExitTimeReached(t.exitTime, p)) return false;
  // An empty list of conditions holds, which lets a transition work on its exit time alone.
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const Condition& c) { return parameters.Holds(c); });
}

// Takes at most one transition a frame: the first that is ready, with anyState before the current
// state's own. The return after Start is needed, since Start changes playing_ and `current` may
// then refer to nothing.
void LayerPlayer::EvaluateTransitions(AnimatorParameters& parameters) {
  const Playing& current = playing_.back();
  for (const Transition& t : layer_.anyState) {
    // Without toSelf, an anyState transition whose conditions stay true would restart its own
    // target again and again.
    if ((t.target != current.state || t.toSelf) && Ready(t, current, parameters)) {
      parameters.ConsumeTriggers(t.conditions);
      Start(t);
      return;
    }
  }
  for (const Transition& t : State(current.state).transitions) {
    if (Ready(t, current, parameters)) {
      parameters.ConsumeTriggers(t.conditions);
      Start(t);
      return;
    }
  }
}

void LayerPlayer::Start(const Transition& t) {
  Playing next = Playing::At(t.target, t.offset, 0.0f);
  if (t.duration <= 0) {
    next.weight = 1;
    playing_.assign(1, std::move(next));
    return;
  }
  std::erase_if(playing_, [](const Playing& p) { return p.weight < kNegligibleWeight; });
  // Dropping the front one makes room for the new state, so the list does not grow beyond
  // kMaxPlaying.
  if (playing_.size() >= kMaxPlaying) playing_.erase(playing_.begin());
  // An interrupted fade goes on from the weights reached so far, which avoids a jump in the pose.
  for (Playing& p : playing_) p.fadeStart = p.weight;
  playing_.push_back(std::move(next));
  fadeDuration_ = t.duration;
  fadeElapsed_ = 0;
}

void LayerPlayer::SampleClip(int clip, double time, float weight, const Pose& rest, Pose& scratch,
                             PoseBlender& blender, const std::vector<uint8_t>& only) const {
  const AnimationClip& c = Clip(clip);
  // Scratch still holds the clip sampled before, whose bones would otherwise leak into this one.
  scratch.ResetTo(rest);
  c.Sample(c.ClipTime(time), controller_.clipTrackBones[static_cast<size_t>(clip)], scratch, only);
  blender.Add(scratch, weight);
}

void LayerPlayer::Sample(const Pose& rest, Pose& scratch, PoseBlender& blender, Pose& out,
                         const std::vector<uint8_t>& only) const {
  if (SampleSingleClip(rest, out, only)) return;
  blender.Begin(rest.bones.size());
  for (const Playing& p : playing_) {
    if (p.weight <= 0.0f) continue;
    const StateDef& s = State(p.state);
    if (s.clip >= 0) {
      SampleClip(s.clip, p.time, p.weight, rest, scratch, blender, only);
      continue;
    }
    for (size_t i = 0; i < p.children.size(); ++i) {
      // A motion counts by its share of the state: 0.4 of a state at weight 0.5 adds 0.2.
      float w = p.weight * p.children[i];
      if (w > 0.0f) SampleClip(s.blend.children[i].clip, p.time, w, rest, scratch, blender, only);
    }
  }
  out.ResetTo(rest);
  blender.Finish(out);
}

bool LayerPlayer::SampleSingleClip(const Pose& rest, Pose& out,
                                   const std::vector<uint8_t>& only) const {
  // The exact comparison works because the weight of a lone state is set to 1 outright, not
  // reached by adding up.
  if (playing_.size() != 1 || playing_.front().weight != 1.0f) return false;
  const Playing& p = playing_.front();
  int clip = State(p.state).clip;
  if (clip < 0) return false;
  const AnimationClip& c = Clip(clip);
  out.ResetTo(rest);
  c.Sample(c.ClipTime(p.time), controller_.clipTrackBones[static_cast<size_t>(clip)], out, only);
  // What a blend of this one pose at full weight gives: the same values, rotations normalised.
  for (BoneTransform& b : out.bones) b.rotation = b.rotation.Normalized();
  return true;
}

}  // namespace tl
