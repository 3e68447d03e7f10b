#pragma once
// The values of an animator's named parameters. Wrong names or types are reported once per name
// and otherwise ignored, so a typo in game code shows up in the log without flooding it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace tl {

class AnimatorParameters {
 public:
  explicit AnimatorParameters(const AnimatorController& controller);

  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // Stays set until a transition that tests it fires (or it is reset).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  float Value(int index) const { return values_[static_cast<size_t>(index)]; }
  bool Holds(const Condition& condition) const;
  void ConsumeTriggers(const std::vector<Condition>& conditions);
  void ClearTriggers();
  // Back to the defaults.
  void Reset();

 private:
  int Find(std::string_view name, ParameterType type) const;
  void Set(std::string_view name, ParameterType type, float value);

  const AnimatorController& controller_;
  std::vector<float> values_;
  mutable std::vector<std::string> reported_;
};

}  // namespace tl
