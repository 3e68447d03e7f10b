#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace tl {

// A stored preference is an integer or a string; the JSON type on disk tells which.
using PreferenceValue = std::variant<int, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace tl
