#pragma once
// The immutable description of an animator: parameters, layers of states with clips or blend
// trees, and the transitions between them. Many animators share one controller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/BlendTree.h"

namespace tl {

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // ints and bools as numbers
};

enum class ConditionMode { Greater, Less, Equals, NotEquals, True, False, Trigger };

struct Condition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0;
};

struct Transition {
  int target = -1;  // state index in the same layer
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalised time of the source state
  float duration = 0;   // seconds of cross-fade
  float offset = 0;     // normalised time the target starts at
  bool toSelf = false;  // a transition from any state may restart the state it leads to
};

struct StateDef {
  std::string name;
  int clip = -1;  // a single clip, or -1 for the blend tree
  BlendTree blend;
  float speed = 1;
  int speedParameter = -1;  // float parameter that multiplies the speed
  std::vector<Transition> transitions;
};

struct LayerDef {
  std::string name;
  float weight = 1;
  std::vector<std::string> maskPaths;  // bones (and their descendants) this layer moves; empty: all
  std::vector<uint8_t> mask;           // per bone, filled by Finish()
  std::vector<StateDef> states;
  int defaultState = 0;
  std::vector<Transition> anyState;
};

struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;
  std::vector<std::shared_ptr<const AnimationClip>> clips;

  // Filled by Finish(): every bone path the clips animate, and for each clip the bone of each
  // of its tracks.
  std::vector<std::string> bonePaths;
  std::vector<std::vector<int>> clipTrackBones;

  // Builds the bone table, the layer masks and the blend lookups.
  void Finish();

  int FindParameter(std::string_view parameterName) const;
  int FindLayer(std::string_view layerName) const;
  int FindState(int layer, std::string_view stateName) const;
  int FindBone(std::string_view path) const;
};

}  // namespace tl
