/*
 * Walks the raw text once, keeping a stack of open brackets, and returns the first limit exceeded,
 * or an empty string.
 */
#include "platform/data/JsonShape.h"

#include <vector>

namespace tl::json {

std::string CheckShape(std::string_view text) {
  struct Open {
    bool object;
    int keys;
  };
  std::vector<Open> open;
  int line = 1;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '{':
      case '[':
        open.push_back({c == '{', 0});
        if (static_cast<int>(open.size()) > kMaxDepth)
          return "nested deeper than " + std::to_string(kMaxDepth) + " levels at line " +
                 std::to_string(line);
        break;
      case '}':
      case ']':
        if (!open.empty()) open.pop_back();
        break;
      case ':':
        // Outside strings a key is followed by one colon, so colons count keys, duplicates
        // included; the 1025th in one object is refused.
        if (!open.empty() && open.back().object && ++open.back().keys > kMaxKeysPerObject)
          return "an object with more than " + std::to_string(kMaxKeysPerObject) +
                 " members at line " + std::to_string(line);
        break;
      default: break;
    }
  }
  return {};
}

}  // namespace tl::json
