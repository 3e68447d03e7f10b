#pragma once
// A named bus that sources play through. Its float parameters are set by name; "Volume" and
// "Pitch" (both 1 by default) apply at once to everything playing through the group, which is
// how slow motion lowers the pitch of the effects. Other names are kept for whoever reads them.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tl {

class MixerGroup {
 public:
  using ChangeHook = std::function<void(const MixerGroup&)>;

  MixerGroup(std::string name, ChangeHook changed);
  MixerGroup(const MixerGroup&) = delete;
  MixerGroup& operator=(const MixerGroup&) = delete;

  const std::string& Name() const { return name_; }
  void SetFloat(std::string_view parameter, float value);
  // False (and `out` untouched) for a name that was never set and has no default.
  bool GetFloat(std::string_view parameter, float& out) const;
  float Volume() const;
  float Pitch() const;

 private:
  float Value(std::string_view parameter) const;

  std::string name_;
  std::map<std::string, float, std::less<>> parameters_;
  ChangeHook changed_;
};

}  // namespace tl
