#pragma once
// Plays a controller on the rig below its object: every frame (phase 5) it advances, writes the
// blended pose to the bones and calls the methods its clip events name on the behaviours of its
// object. A disabled animator neither moves nor raises events; enabled again, it starts over
// from its default states.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"

namespace tl {

template <class T>
class Fields;
class AnimatorPlayer;
class AnimationSystem;
class PoseLod;
class SceneObject;

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  static void Describe(Fields<Animator>& fields);

  void OnCreate() override;
  void WhenEnabled() override;

  // Replaces the controller and binds its bones again.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller.Get(); }
  // Finds the bones again, after the rig below the object changed.
  void Rebind();

  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  int LayerIndex(std::string_view layerName) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  // layer -1: the first layer with that state. Without a time, a state already playing goes on.
  void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = {});
  std::string_view CurrentStateName(int layer = 0) const;
  double NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // Designer values.
  AssetRef<AnimatorController> controller;
  bool unscaledTime = false;  // runs on real time, e.g. menus that animate while paused
  // Bones that carry only drawing parts are posed only as often as they can be seen: never
  // while nothing draws, less often far away or out of view (PoseLod). Only for rigs whose bones
  // no solver or script reads; bones above anything else (a muzzle) are posed every frame.
  bool skipUndrawnParts = false;

 private:
  friend class AnimationSystem;

  // Built on first use: other components may set parameters in their OnCreate, before ours.
  AnimatorPlayer* Live() const;
  void Bind() const;
  void Advance(float dt, const PoseLod& lod, uint64_t frame);
  // Whether this frame poses the bones that carry only drawing parts too.
  bool PosesWholeRig(const PoseLod& lod, uint64_t frame) const;
  void WritePose();
  void RaiseEvents();
  bool CallMethod(std::string_view method);

  mutable std::unique_ptr<AnimatorPlayer> player_;
  mutable std::vector<Ref<SceneObject>> bones_;  // in the controller's bone order
  // Per bone: something below it, besides drawing parts, depends on where it is.
  mutable std::vector<uint8_t> placesOthers_;
  mutable bool placesAny_ = false;
  mutable bool posedWhole_ = false;  // since bound or enabled
  uint32_t lodPhase_ = 0;
  std::vector<std::string> unanswered_;          // event methods nobody had, reported once each
  bool registered_ = false;
  bool enabledBefore_ = false;
};

}  // namespace tl
