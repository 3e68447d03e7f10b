/*
 * Keeps named float parameters and calls the hook it was given when one of them changes.
 */
#include "platform/audio/MixerGroup.h"

namespace tl {

MixerGroup::MixerGroup(std::string name, ChangeHook changed)
    : name_(std::move(name)),
      parameters_{{"Pitch", 1.0f}, {"Volume", 1.0f}},
      changed_(std::move(changed)) {}

void MixerGroup::SetFloat(std::string_view parameter, float value) {
  auto it = parameters_.find(parameter);
  // Setting the value already held does not call the hook. A name not seen before does, even when
  // its value is the default 1.
  if (it != parameters_.end() && it->second == value) return;
  if (it == parameters_.end())
    parameters_.emplace(std::string(parameter), value);
  else
    it->second = value;
  if (changed_) changed_(*this);
}

bool MixerGroup::GetFloat(std::string_view parameter, float& out) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  out = it->second;
  return true;
}

float MixerGroup::Value(std::string_view parameter) const {
  auto it = parameters_.find(parameter);
  // An unset name reads as 1, which is neutral for a factor; GetFloat reports it as missing
  // instead.
  return it == parameters_.end() ? 1.0f : it->second;
}

float MixerGroup::Volume() const { return Value("Volume"); }
float MixerGroup::Pitch() const { return Value("Pitch"); }

}  // namespace tl
