/*
 * Reads typed members out of parsed JSON and turns each mismatch into a report entry that carries
 * the file name and the path of the field. ParseObject yields the root, and the readers then take
 * an object together with its path, which is used just for messages. Errors do not throw: a reader
 * returns false or nullptr and leaves the output as it was, so a parser can go on and gather more
 * problems in one run.
 */
#include "platform/anim/AnimJson.h"

#include <algorithm>

#include "platform/data/JsonShape.h"

namespace tl {

void AnimJson::Error(std::string_view field, std::string_view message) {
  report_.Error({file_, "", "", std::string(field), std::string(message)});
}

bool AnimJson::ParseObject(std::string_view text, Json& out) {
  // Text that fails the shape check never reaches the parser.
  if (std::string problem = tl::json::CheckShape(text); !problem.empty()) {
    Error("", "not usable JSON: " + problem);
    return false;
  }
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    Error("", "not valid JSON");
    return false;
  }
  return IsObject(out, "");
}

// At the root the path is empty and no dot is added: "" and "type" give "type", while "tracks[2]"
// and "time" give "tracks[2].time".
std::string AnimJson::Member(std::string_view path, std::string_view key) {
  return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

std::string AnimJson::Item(std::string_view path, size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

const Json* AnimJson::Present(const Json& object, const char* key) const {
  auto it = object.find(key);
  // Points into `object`, so it is valid only while that object lives unchanged.
  return it == object.end() ? nullptr : &*it;
}

bool AnimJson::Float(const Json& object, std::string_view path, const char* key, float& out) {
  const Json* v = Present(object, key);
  if (!v) return true;
  if (!v->is_number()) {
    Error(Member(path, key), "expected a number");
    return false;
  }
  out = v->get<float>();
  return true;
}

bool AnimJson::Bool(const Json& object, std::string_view path, const char* key, bool& out) {
  const Json* v = Present(object, key);
  if (!v) return true;
  if (!v->is_boolean()) {
    Error(Member(path, key), "expected true or false");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool AnimJson::String(const Json& object, std::string_view path, const char* key,
                      std::string& out) {
  const Json* v = Present(object, key);
  if (!v) return true;
  if (!v->is_string()) {
    Error(Member(path, key), "expected a string");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool AnimJson::RequireString(const Json& object, std::string_view path, const char* key,
                             std::string& out) {
  // String accepts an absent key, so presence has to be tested first.
  if (!Present(object, key)) {
    Error(Member(path, key), "missing");
    return false;
  }
  return String(object, path, key, out);
}

const Json* AnimJson::Array(const Json& object, std::string_view path, const char* key) {
  const Json* v = Present(object, key);
  if (v && !v->is_array()) {
    Error(Member(path, key), "expected an array");
    return nullptr;
  }
  // An absent key also ends here, as nullptr but without an error.
  return v;
}

bool AnimJson::IsObject(const Json& value, std::string_view path) {
  if (value.is_object()) return true;
  Error(path, "expected an object");
  return false;
}

void AnimJson::KnownMembers(const Json& object, std::string_view path,
                            std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      Error(Member(path, it.key()), "unknown field");
    }
  }
}

void AnimJson::Kind(const Json& root, std::string_view expected) {
  // Starting from the expected name lets an absent "type" pass the comparison.
  std::string kind(expected);
  if (String(root, "", "type", kind) && kind != expected) {
    Error("type", "'" + kind + "' here, but this is read as " + std::string(expected));
  }
}

bool AnimJson::Numbers(const Json& value, std::string_view path, size_t count, float* out) {
  // The size and every element are checked before the first write, so `out` is filled completely
  // or not at all; it must have room for `count` floats.
  bool ok = value.is_array() && value.size() == count &&
            std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
  if (!ok) {
    Error(path, "expected " + std::to_string(count) + " numbers");
    return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = value[i].get<float>();
  return true;
}

}  // namespace tl
