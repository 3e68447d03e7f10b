#pragma once
// Reads an animator controller from its JSON text (docs/animation-format.md).
#include <functional>
#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/data/LoadReport.h"

namespace tl {

// Finds a clip by its resources path ("Animations/Soldier/Run.clip"); nullptr when it cannot,
// having reported why.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

class ControllerParser {
 public:
  // `file` names the controller in every problem. What is wrong is reported and left out;
  // nullptr only when the text is not a JSON object.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view file,
                                                   const ClipResolver& clips, LoadReport& report);
};

}  // namespace tl
