#pragma once
// Runs a controller for one animated object: parameters, layers and their weights, the blended
// pose of the rig and the clip events passed in the last advance. Knows nothing of the scene.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/LayerPlayer.h"
#include "platform/anim/Pose.h"

namespace tl {

class AnimatorPlayer {
 public:
  explicit AnimatorPlayer(std::shared_ptr<const AnimatorController> controller);

  const AnimatorController& Controller() const { return *controller_; }
  AnimatorParameters& Parameters() { return parameters_; }
  const AnimatorParameters& Parameters() const { return parameters_; }

  // Values of the bones where no playing clip animates them (the model as built).
  Pose& RestPose() { return rest_; }

  // Moves every layer on by dt seconds, then blends the pose.
  void Advance(float dt) {
    Step(dt);
    Blend();
  }
  // Moves every layer on by dt seconds: states, transitions, events. Events of layers at
  // weight 0 are not raised. The pose stays as it was.
  void Step(float dt);
  // Blends the pose of the current moment. A non-empty `only` (per bone) limits it to the bones
  // it marks; the others are left unanimated.
  void Blend(const std::vector<uint8_t>& only = {});
  // Every layer back to its default state; triggers cleared, other parameters kept.
  void Restart();
  // layer -1: the first layer that has the state. False (and a warning) when there is none.
  bool Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = {});

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int FindLayer(std::string_view name) const { return controller_->FindLayer(name); }
  // The first layer always plays at full weight.
  void SetLayerWeight(int layer, float weight);
  float LayerWeight(int layer) const;

  std::string_view CurrentStateName(int layer = 0) const;
  double NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  float StateWeight(int layer, std::string_view state) const;

  const Pose& CurrentPose() const { return pose_; }
  const std::vector<FiredEvent>& Events() const { return events_; }

 private:
  const LayerPlayer* Layer(int layer) const;

  std::shared_ptr<const AnimatorController> controller_;
  AnimatorParameters parameters_;
  std::vector<LayerPlayer> layers_;
  Pose rest_, pose_, layerPose_, scratch_;
  PoseBlender blender_;
  std::vector<FiredEvent> events_;
};

}  // namespace tl
