/*
 * Reads typed arguments from a command's JSON and throws a CommandError naming the key when one is
 * missing or of the wrong type. NeedString, NeedNumber and Point all go through Need for the
 * missing-key case, while Count treats its key as optional.
 */
#include "platform/app/AutomationArgs.h"

#include <cstdint>

namespace tl::automation {

// The returned reference points into `cmd` and must not outlive it.
const Json& Need(const Json& cmd, const char* key) {
  if (!cmd.contains(key)) throw CommandError{std::string("missing \"") + key + "\""};
  return cmd[key];
}

std::string NeedString(const Json& cmd, const char* key) {
  const Json& v = Need(cmd, key);
  if (!v.is_string()) throw CommandError{std::string("\"") + key + "\" must be a string"};
  return v.get<std::string>();
}

float NeedNumber(const Json& cmd, const char* key) {
  float f = 0;
  if (!json::ReadFloat(Need(cmd, key), f))
    throw CommandError{std::string("\"") + key + "\" must be a number"};
  return f;
}

long Count(const Json& cmd, const char* key, long fallback, long min, long max) {
  // The fallback is returned as it is, without a check against the range.
  if (!cmd.contains(key)) return fallback;
  const Json& v = cmd[key];
  std::string name = std::string("\"") + key + "\"";
  if (!v.is_number_integer()) throw CommandError{"bad value: " + name + " must be an integer"};
  // Compared before the conversion to long: 18446744073709551615 read as a signed 64-bit value
  // would turn into -1 and be reported as too small. Casting `max` to unsigned needs it to be
  // non-negative.
  bool tooLarge = v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                                         : v.get<std::int64_t>() > max;
  if (tooLarge) throw CommandError{name + " must be at most " + std::to_string(max)};
  long n = v.get<long>();
  if (n < min)
    throw CommandError{
        name + (min == 0 ? " must not be negative" : " must be at least " + std::to_string(min))};
  return n;
}

Vec2 Point(const Json& cmd) { return {NeedNumber(cmd, "x"), NeedNumber(cmd, "y")}; }

Json Vec3Json(Vec3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

}  // namespace tl::automation
