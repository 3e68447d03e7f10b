#pragma once
// Outside JSON is measured before it is parsed. The readers, the library's copies and its
// dump recurse once per nesting level, so a deep text overflows the stack; an ordered object
// inserts each key by a linear search, so a huge object parses in quadratic time. Real files
// stay far below both limits (the deepest asset nests 24 levels, the widest has 26 keys).
#include <string>
#include <string_view>

namespace tl::json {

constexpr int kMaxDepth = 128;
constexpr int kMaxKeysPerObject = 1024;

// Empty when `text` stays within the limits, else which one it exceeds and on what line.
// Syntax is left to the parser: this only counts brackets and keys outside strings.
std::string CheckShape(std::string_view text);

}  // namespace tl::json
