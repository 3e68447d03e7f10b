/*
 * Runs the layers of one controller and combines their poses. Step() moves time on and gathers
 * events, and Blend() samples the first layer over the rest pose and then lays each weighted layer
 * above it on top, in order. The two are separate so that time can pass without the cost of a
 * pose.
 */
#include "platform/anim/AnimatorPlayer.h"

#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"

namespace tl {

// controller_ is declared before parameters_, so it is already set when parameters_ takes its
// reference; the shared pointer then keeps that reference valid.
AnimatorPlayer::AnimatorPlayer(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), parameters_(*controller_) {
  for (size_t i = 0; i < controller_->layers.size(); ++i) {
    layers_.emplace_back(*controller_, static_cast<int>(i));
  }
  size_t bones = controller_->bonePaths.size();
  rest_.Resize(bones);
  pose_.Resize(bones);
  layerPose_.Resize(bones);
  scratch_.Resize(bones);
}

const LayerPlayer* AnimatorPlayer::Layer(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return nullptr;
  return &layers_[static_cast<size_t>(layer)];
}

void AnimatorPlayer::Step(float dt) {
  events_.clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerPlayer& layer = layers_[i];
    // A layer at weight 0 still advances, so it is at the right moment when faded in, but its
    // events are muted. The first layer raises its events whatever weight it has stored.
    layer.Advance(dt, parameters_, i == 0 || layer.Weight() > 0.0f, events_);
  }
}

void AnimatorPlayer::Blend(const std::vector<uint8_t>& only) {
  if (layers_.empty()) {
    pose_.ResetTo(rest_);
    return;
  }
  layers_[0].Sample(rest_, scratch_, blender_, pose_, only);
  for (size_t i = 1; i < layers_.size(); ++i) {
    const LayerPlayer& layer = layers_[i];
    if (layer.Weight() <= 0.0f) continue;
    layer.Sample(rest_, scratch_, blender_, layerPose_, only);
    // The mask limits the layer to its own bones; an empty one, as Finish() leaves it without mask
    // paths, covers the rig.
    pose_.Override(layerPose_, layer.Weight(), controller_->layers[i].mask);
  }
}

void AnimatorPlayer::Restart() {
  parameters_.ClearTriggers();
  for (LayerPlayer& layer : layers_) layer.Restart();
}

bool AnimatorPlayer::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
  // With three layers, -1 searches 0 to 2 and 1 searches only itself; 5 skips the loop and ends in
  // the warning.
  int first = layer < 0 ? 0 : layer, last = layer < 0 ? LayerCount() - 1 : layer;
  for (int i = first; i <= last && i < LayerCount(); ++i) {
    int index = controller_->FindState(i, state);
    if (index < 0) continue;
    layers_[static_cast<size_t>(i)].Play(index, normalizedTime);
    return true;
  }
  Log::Warning("Animator '{}': no state '{}' in layer {}", controller_->name, state, layer);
  return false;
}

void AnimatorPlayer::SetLayerWeight(int layer, float weight) {
  // Layer 0 and layers out of range are ignored without a report.
  if (layer <= 0 || layer >= LayerCount()) return;
  layers_[static_cast<size_t>(layer)].SetWeight(Clamp01(weight));
}

float AnimatorPlayer::LayerWeight(int layer) const {
  if (layer == 0) return 1.0f;
  const LayerPlayer* l = Layer(layer);
  return l ? l->Weight() : 0.0f;
}

std::string_view AnimatorPlayer::CurrentStateName(int layer) const {
  const LayerPlayer* l = Layer(layer);
  if (!l || l->CurrentState() < 0) return {};
  // The view points into the controller's own string and is valid only while that controller
  // lives.
  return controller_->layers[static_cast<size_t>(layer)]
      .states[static_cast<size_t>(l->CurrentState())]
      .name;
}

double AnimatorPlayer::NormalizedTime(int layer) const {
  const LayerPlayer* l = Layer(layer);
  return l ? l->NormalizedTime() : 0.0;
}

bool AnimatorPlayer::IsInTransition(int layer) const {
  const LayerPlayer* l = Layer(layer);
  return l && l->InTransition();
}

float AnimatorPlayer::StateWeight(int layer, std::string_view state) const {
  const LayerPlayer* l = Layer(layer);
  int index = controller_->FindState(layer, state);
  return l && index >= 0 ? l->StateWeight(index) : 0.0f;
}

}  // namespace tl
