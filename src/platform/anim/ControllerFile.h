#pragma once
// An animator controller as its file holds it (docs/animation-format.md), read through its field
// lists; Read turns it into the controller animators share. The checks of the records resolve
// names (transition targets, parameters) and leave out what is wrong, having reported it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/data/LoadReport.h"

namespace tl {

template <class T>
class Fields;

// Finds a clip by its resources path ("Animations/Soldier/Run.clip"); nullptr when it cannot,
// having reported why.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

struct ControllerParameterFile {
  std::string name;
  ParameterType type = ParameterType::Float;
  float number = 0;  // the default of a float or an int
  bool on = false;   // the default of a bool or a trigger
  // Set by the check: whether it read without a problem, and where it stands in the file.
  bool usable = false;
  std::string where;
  static void Describe(Fields<ControllerParameterFile>& fields);
};

struct ConditionFile {
  std::string parameter;
  ConditionMode mode = ConditionMode::True;  // without one: the mode of the parameter's type
  float value = 0;
  bool ownMode = false;
  bool hasValue = false;
  std::string where;
  int parameterIndex = -1;  // set by the controller's check
  static void Describe(Fields<ConditionFile>& fields);
};

struct TransitionFile {
  std::string to;
  std::vector<ConditionFile> conditions;
  float exitTime = 1;
  float duration = 0.25f;
  float offset = 0;
  bool toSelf = false;
  bool hasExitTime = false;
  bool usable = false;
  std::string where;
  int target = -1;  // set by the layer's check
  static void Describe(Fields<TransitionFile>& fields);
};

// A motion of a 1d blend sits at a number, one of a 2d blend at a point [x, y].
struct LineMotionFile {
  std::string clip;
  float at = 0;
  bool usable = false;
  std::string where;
  static void Describe(Fields<LineMotionFile>& fields);
};

struct PlaneMotionFile {
  std::string clip;
  std::vector<float> at;
  bool usable = false;
  std::string where;
  static void Describe(Fields<PlaneMotionFile>& fields);
};

struct BlendMotionFile {
  std::string clip;
  Vec2 position;
  std::string where;
};

struct BlendFile {
  BlendType type = BlendType::Directional2D;
  std::string x, y;
  std::vector<LineMotionFile> lineMotions;
  std::vector<PlaneMotionFile> planeMotions;
  // Set by the checks: the motions that are good, and the parameters' indices.
  std::vector<BlendMotionFile> motions;
  std::string where;
  int parameterX = -1, parameterY = -1;
  static void Describe(Fields<BlendFile>& fields);
};

struct StateFile {
  std::string name;
  std::string clip;
  BlendFile blend;
  float speed = 1;
  std::string speedParameter;
  std::vector<TransitionFile> transitions;
  bool hasClip = false, hasBlend = false, hasSpeedParameter = false;
  bool usable = false;
  std::string where;
  int speedIndex = -1;
  static void Describe(Fields<StateFile>& fields);
};

struct LayerFile {
  std::string name;
  float weight = 1;
  std::vector<std::string> mask;
  std::string defaultState;
  std::vector<StateFile> states;
  std::vector<TransitionFile> anyState;
  bool ownName = false;
  int defaultIndex = 0;
  static void Describe(Fields<LayerFile>& fields);
};

struct ControllerFile {
  std::vector<ControllerParameterFile> parameters;
  std::vector<LayerFile> layers;
  static void Describe(Fields<ControllerFile>& fields);

  // `file` names the controller in every problem. What is wrong is reported and left out;
  // nullptr only when the text is not a JSON object.
  static std::shared_ptr<AnimatorController> Read(std::string_view text, std::string_view file,
                                                  const ClipResolver& clips, LoadReport& report);
};

}  // namespace tl
