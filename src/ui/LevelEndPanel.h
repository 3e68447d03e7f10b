#pragma once
// The win and lose panels: the first time one shows, it shows the money of the level (after a
// win, the collected money plus the win bonus).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Text;
}

namespace game {

class LevelEndPanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<LevelEndPanel>& f);
  void OnStart() override;

 private:
  tl::Ref<tl::Text> _moneyText;
};

class WinPanel : public LevelEndPanel {
 public:
  static void Describe(tl::Fields<WinPanel>& f) {
    tl::Fields<LevelEndPanel> base = f.AsBase<LevelEndPanel>();
    LevelEndPanel::Describe(base);
  }
};
class LosePanel : public LevelEndPanel {
 public:
  static void Describe(tl::Fields<LosePanel>& f) {
    tl::Fields<LevelEndPanel> base = f.AsBase<LevelEndPanel>();
    LevelEndPanel::Describe(base);
  }
};

}  // namespace game
