/*
 * Stores every parameter as a float, in the order of the controller's list, so that a condition's
 * parameter index reads its value directly. Access by name goes through Find(), which checks name
 * and type; Holds() and ConsumeTriggers() take indices unchecked and rely on the controller for
 * valid ones.
 */
#include "platform/anim/AnimatorParameters.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tl {
namespace {

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// Only a reference to the controller is kept, so the owner must keep the controller alive for as
// long as this object.
AnimatorParameters::AnimatorParameters(const AnimatorController& controller)
    : controller_(controller) {
  Reset();
}

void AnimatorParameters::Reset() {
  values_.clear();
  for (const ParameterDef& p : controller_.parameters) values_.push_back(p.defaultValue);
}

// The type must match exactly: SetTrigger on a bool parameter is refused. Reports are remembered
// by name alone, so a second mistake with the same name, even of another kind, stays silent.
int AnimatorParameters::Find(std::string_view name, ParameterType type) const {
  int index = controller_.FindParameter(name);
  if (index >= 0 && controller_.parameters[static_cast<size_t>(index)].type == type) return index;
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    if (index < 0) {
      Log::Warning("Animator '{}': no parameter '{}'", controller_.name, name);
    } else {
      Log::Warning("Animator '{}': parameter '{}' is a {}, not a {}", controller_.name, name,
                   TypeName(controller_.parameters[static_cast<size_t>(index)].type),
                   TypeName(type));
    }
  }
  return -1;
}

void AnimatorParameters::Set(std::string_view name, ParameterType type, float value) {
  int index = Find(name, type);
  if (index >= 0) values_[static_cast<size_t>(index)] = value;
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
  Set(name, ParameterType::Float, value);
}
void AnimatorParameters::SetInt(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16777216; 16777217 would read back as 16777216.
  Set(name, ParameterType::Int, static_cast<float>(value));
}
void AnimatorParameters::SetBool(std::string_view name, bool value) {
  Set(name, ParameterType::Bool, value ? 1.0f : 0.0f);
}
void AnimatorParameters::SetTrigger(std::string_view name) {
  Set(name, ParameterType::Trigger, 1.0f);
}
void AnimatorParameters::ResetTrigger(std::string_view name) {
  Set(name, ParameterType::Trigger, 0.0f);
}

float AnimatorParameters::GetFloat(std::string_view name) const {
  int index = Find(name, ParameterType::Float);
  return index >= 0 ? Value(index) : 0.0f;
}
int AnimatorParameters::GetInt(std::string_view name) const {
  int index = Find(name, ParameterType::Int);
  return index >= 0 ? static_cast<int>(Value(index)) : 0;
}
bool AnimatorParameters::GetBool(std::string_view name) const {
  int index = Find(name, ParameterType::Bool);
  return index >= 0 && Value(index) != 0.0f;
}

// Greater and Less are strict: a value of 3 does not pass a threshold of 3. Testing a trigger
// leaves it set, so a transition whose other conditions fail does not use it up.
bool AnimatorParameters::Holds(const Condition& c) const {
  float v = Value(c.parameter);
  switch (c.mode) {
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      return v == c.threshold;
    case ConditionMode::NotEquals:
      return v != c.threshold;
    case ConditionMode::True:
    case ConditionMode::Trigger:
      return v != 0.0f;
    case ConditionMode::False:
      return v == 0.0f;
  }
  return false;
}

// values_ and the controller's parameters run in parallel, so one index serves both.
void AnimatorParameters::ClearTriggers() {
  for (size_t i = 0; i < values_.size(); ++i) {
    if (controller_.parameters[i].type == ParameterType::Trigger) values_[i] = 0.0f;
  }
}

void AnimatorParameters::ConsumeTriggers(const std::vector<Condition>& conditions) {
  for (const Condition& c : conditions) {
    // The parameter's type decides, not the condition's mode: a trigger tested with True is
    // cleared as well, while floats, ints and bools keep their values.
    if (controller_.parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger) {
      values_[static_cast<size_t>(c.parameter)] = 0.0f;
    }
  }
}

}  // namespace tl
