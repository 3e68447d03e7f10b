#pragma once
// The menu's content: the upgrade buttons (hidden until a level was won) with their result
// panel, and the play button, which covers the screen and loads the game scene afresh.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace tl {
class Button;
class CanvasGroup;
}  // namespace tl

namespace game {

class MainUpgradePanel;

class UIMenu : public tl::Behaviour {
 public:
  static inline tl::Ref<UIMenu> Instance;

  static void Describe(tl::Fields<UIMenu>& f);

  void OnCreate() override;
  void OnPlay_BtnClick();

 private:
  tl::Ref<tl::Button> _playButton;
  tl::Ref<MainUpgradePanel> _upgradePanel;
  tl::Ref<tl::SceneObject> _trainUpgradeButton;
  tl::Ref<tl::SceneObject> _heroUpgradeButton;
  tl::Ref<tl::CanvasGroup> _loadingPanel;
  tl::Connection _playClick;
  tl::Connection _metaSnapshot;
};

}  // namespace game
