#pragma once
// The project's game scene loaded headless, with the stored level set before it loads, and
// short ways to reach its objects and press the joystick.
#include <functional>
#include <string>

#include "game/Game.h"
#include "game/KeySave.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameTestContext.h"

namespace game::test {

class GameScene {
 public:
  static constexpr tl::Vec2 kJoystickPoint{540, 700};
  // The stored level that plays the first arena: the levels before it are the tutorials, whose
  // popups hold the game.
  static constexpr int kFirstArena = 3;
  static inline const std::string kMergePanel = "UI/Safe Area/Merge Panel";

  // `prepare` stores what the test needs before the scene loads (the store starts empty).
  explicit GameScene(int storedLevel = 0, const std::function<void()>& prepare = {}) {
    if (storedLevel) KeySave::SetInt(KeySave::level, storedLevel);
    if (prepare) prepare();
    ctx.StartScene(1);
    ctx.Step();  // the scene's start hooks
  }

  Game& game() { return *Game::Instance; }

  // A path from the name of a root object of the active scene: "UI/Safe Area/Menu".
  tl::SceneObject* Find(const std::string& path) {
    std::string root = path.substr(0, path.find('/'));
    for (auto& r : ctx.engine().ActiveScene().Roots())
      if (r->Name() == root)
        return path.size() == root.size() ? r.get() : r->FindChild(path.substr(root.size() + 1));
    return nullptr;
  }
  bool Active(const std::string& path) {
    tl::SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  // The text shown at `path`, or "<none>" where there is no text.
  std::string TextAt(const std::string& path) {
    tl::SceneObject* o = Find(path);
    tl::Text* text = o ? o->GetComponent<tl::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  bool Click(const std::string& path) {
    tl::SceneObject* o = Find(path);
    tl::Button* button = o ? o->GetComponent<tl::Button>() : nullptr;
    return button && button->Click();
  }
  // Steps until `seconds` of scaled game time have passed (slow motion stretches them).
  void SimulateGameTime(double seconds) {
    double end = tl::Time::Elapsed() + seconds;
    while (tl::Time::Elapsed() < end - 1e-6) ctx.Step();
  }
  // From level 2 on the merge board opens first: a player leaves it for the menu.
  bool LeaveMergeBoard() { return Active(kMergePanel) && Click(kMergePanel + "/Frame/Buttons/Race Button"); }
  // The first press on the joystick area, after leaving the board when it is open.
  void PressJoystick() {
    LeaveMergeBoard();
    ctx.Script().Press(kJoystickPoint);
    ctx.Step();
    ctx.Script().Release();
    ctx.Step();
  }

  tl::LogCapture log;
  tl::test::GameTestContext ctx;
};

}  // namespace game::test
