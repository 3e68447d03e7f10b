#pragma once
// Private to the automation server: reading the arguments of one command. A missing or bad
// argument throws a CommandError, which the server turns into an error answer.
#include <string>

#include "platform/data/JsonFields.h"
#include "platform/math/Vec.h"

namespace tl::automation {

using json::Json;

struct CommandError {
  std::string message;
};

const Json& Need(const Json& cmd, const char* key);
std::string NeedString(const Json& cmd, const char* key);
float NeedNumber(const Json& cmd, const char* key);
// An optional count from `min` to `max`.
long Count(const Json& cmd, const char* key, long fallback, long min, long max);
// The screen point of "x" and "y".
Vec2 Point(const Json& cmd);

Json Vec3Json(Vec3 v);

}  // namespace tl::automation
