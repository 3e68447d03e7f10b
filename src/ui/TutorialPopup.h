#pragma once
// A message window for the tutorials: it appears after a delay of game time, pops up in real
// time and holds the game (time scale 0) until the player confirms.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/tween/Tween.h"

namespace tl {
class Text;
}

namespace game {

class TutorialPopup : public tl::Behaviour {
 public:
  static inline tl::Ref<TutorialPopup> Instance;  // set by UIController

  static void Describe(tl::Fields<TutorialPopup>& f);

  // `onClick` runs on OK, unless `owner` (when given) was destroyed meanwhile.
  void Show(const std::string& text, std::function<void()> onClick, float delay,
            const tl::Object* owner = nullptr);
  void OnOk_BtnClick();
  // The window is on screen and holds the game.
  bool IsOpen() const;
  std::string HeaderText() const;

 private:
  void ShowWindow();

  tl::Ref<tl::SceneObject> _window;
  tl::Ref<tl::Text> _header;
  std::function<void()> _onClick;
  std::shared_ptr<tl::LifeToken> _onClickOwner;
  tl::Tween _pendingWindow;
};

}  // namespace game
