#pragma once
// A level without a level template for hero tests: flat ground, the game in its menu, a
// joystick driven by scripted pad input, and the hero made from his real template.
#include "game/Game.h"
#include "game/KeySave.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "hero/HeroSkinManager.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/ui/FloatingJoystick.h"
#include "support/GameTestContext.h"

namespace game::test {

class HeroTestWorld {
 public:
  explicit HeroTestWorld(int skinId = 0);

  Hero* SpawnHero(tl::Vec3 at = {}, tl::Quat rotation = {});
  // What the player's first press on the joystick does.
  void BeginLevel() { game->StartGame(); }
  void Stick(tl::Vec2 value) { ctx.Script().SetStick(value); }

  tl::test::GameTestContext ctx;
  Game* game = nullptr;
  tl::FloatingJoystick* joystick = nullptr;
};

}  // namespace game::test
