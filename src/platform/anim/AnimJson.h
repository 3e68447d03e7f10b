#pragma once
// Private to the animation parsers: reads JSON members and reports every problem with the file
// and the field it is in, so a designer can find it.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/LoadReport.h"

namespace tl {

using Json = nlohmann::json;

class AnimJson {
 public:
  AnimJson(std::string_view file, LoadReport& report) : file_(file), report_(report) {}

  void Error(std::string_view field, std::string_view message);
  // Parses the whole text; false (with an error) when it is not a JSON object.
  bool ParseObject(std::string_view text, Json& out);

  static std::string Member(std::string_view path, std::string_view key);
  static std::string Item(std::string_view path, size_t index);

  // Optional members: an absent key keeps `out`; a present one of the wrong type is an error.
  bool Float(const Json& object, std::string_view path, const char* key, float& out);
  bool Bool(const Json& object, std::string_view path, const char* key, bool& out);
  bool String(const Json& object, std::string_view path, const char* key, std::string& out);
  // An array member, or nullptr when absent (or, with an error, not an array).
  const Json* Array(const Json& object, std::string_view path, const char* key);
  bool RequireString(const Json& object, std::string_view path, const char* key, std::string& out);
  bool IsObject(const Json& value, std::string_view path);
  // Unknown members are reported: they are usually typos that would silently do nothing.
  void KnownMembers(const Json& object, std::string_view path,
                    std::initializer_list<std::string_view> known);
  // The optional "type" member that names the kind of file, as data assets do.
  void Kind(const Json& root, std::string_view expected);
  // [a, b, ...] of exactly `count` numbers.
  bool Numbers(const Json& value, std::string_view path, size_t count, float* out);

  template <class E>
  bool Enum(const Json& object, std::string_view path, const char* key,
            std::initializer_list<std::pair<std::string_view, E>> names, E& out) {
    if (!Present(object, key)) return true;
    std::string text;
    if (!String(object, path, key, text)) return false;
    for (const auto& [name, value] : names) {
      if (name == text) {
        out = value;
        return true;
      }
    }
    std::string list;
    for (const auto& entry : names) list += (list.empty() ? "" : ", ") + std::string(entry.first);
    Error(Member(path, key), "'" + text + "' is not one of: " + list);
    return false;
  }

 private:
  const Json* Present(const Json& object, const char* key) const;

  std::string file_;
  LoadReport& report_;
};

}  // namespace tl
