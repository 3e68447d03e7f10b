#pragma once
// Reads an animation clip from its JSON text (docs/animation-format.md).
#include <memory>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/data/LoadReport.h"

namespace tl {

class ClipParser {
 public:
  // `file` names the clip in every problem. Bad keys, tracks or events are reported and left
  // out; nullptr only when the text is not a JSON object.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string_view file,
                                              LoadReport& report);
};

}  // namespace tl
