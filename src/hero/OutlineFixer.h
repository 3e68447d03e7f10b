#pragma once
// Switches off the outline of its object's renderer, for models shown in previews.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class OutlineFixer : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<OutlineFixer>& f);
  void DisableOutline();

 private:
  std::string _outlineName = "_OutlineWidth";
};

}  // namespace game
