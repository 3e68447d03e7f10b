#pragma once
// The level that bought soldiers arrive at ("Level n", as badges count) and the progress
// towards the next one.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class RectTransform;
class Text;
}  // namespace tl

namespace game::CarsMerge {

class ProgressBar : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<ProgressBar>& f);

  void WhenEnabled() override;
  void WhenDisabled() override;
  void Refresh();

 private:
  tl::Ref<tl::RectTransform> _fillLine;
  tl::Ref<tl::Text> _levelText;
  tl::Connections _board;
};

}  // namespace game::CarsMerge
