#pragma once
// Reads an animator controller from its JSON text (docs/animation-format.md).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace tl {

// Finds a clip by its resources path ("Animations/Soldier/Run"); on failure returns nullptr and
// says why in `error`.
using ClipResolver =
    std::function<std::shared_ptr<const AnimationClip>(std::string_view path, std::string& error)>;

class ControllerParser {
 public:
  // `file` names the controller and prefixes every error. What is wrong is reported and left
  // out; nullptr only when the text is not a JSON object.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view file,
                                                   const ClipResolver& clips,
                                                   std::vector<std::string>& errors);
};

}  // namespace tl
