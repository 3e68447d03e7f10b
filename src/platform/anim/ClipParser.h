#pragma once
// Reads an animation clip from its JSON text (docs/animation-format.md).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace tl {

class ClipParser {
 public:
  // `file` names the clip and prefixes every error. Bad keys, tracks or events are reported and
  // left out; nullptr only when the text is not a JSON object.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string_view file,
                                              std::vector<std::string>& errors);
};

}  // namespace tl
