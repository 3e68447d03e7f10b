#pragma once
// The interface of the game scene: the main panels, the start of the level on the first
// joystick press, and the panels of the level's end. Losing focus during a level opens the
// pause panel; coming back leaves it to the player to resume.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class FloatingJoystick;
class Text;
}  // namespace tl

namespace game {

namespace CarsMerge {
class MergePanel;
}

class AnimatedUIPanel;
class PausePanel;
class TutorialPopup;
class UpgradePanel;

class UIController : public tl::Behaviour {
 public:
  static inline tl::Ref<UIController> Instance;

  static void Describe(tl::Fields<UIController>& f);

  void OnCreate() override;
  void OnStart() override;
  void WhenAppPaused(bool paused) override;

  void OnStartClick();
  void HideGamePanel();
  void ShowWinPanel();
  void ShowLosePanel();
  void OnWin_BtnClick();
  void OnLose_BtnClick();

  // Names of the panels whose objects are active, in a fixed order.
  std::vector<std::string> OpenPanels() const;

 private:
  void Joystick_OnDown();
  void MergePanel_OnClose();

  tl::Ref<AnimatedUIPanel> _menuPanel;
  tl::Ref<TutorialPopup> _tutorialPopup;
  tl::Ref<UpgradePanel> _upgradePanel;
  tl::Ref<tl::Text> _levelText;
  tl::Ref<AnimatedUIPanel> _gamePanel;
  tl::Ref<PausePanel> _pausePanel;
  tl::Ref<AnimatedUIPanel> _winPanel;
  tl::Ref<AnimatedUIPanel> _losePanel;
  tl::Ref<CarsMerge::MergePanel> _mergePanel;
  tl::Ref<tl::FloatingJoystick> _joystick;

  tl::Connection _joystickDown;
  tl::Connection _mergePanelClose;
  tl::Connections _gameEnd;
};

}  // namespace game
