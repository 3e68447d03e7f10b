/*
 * Runs the whole game with the autoplayer giving the input, once from a fresh start through a win
 * into the next level, and once from a saved level.
 */
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "game/Game.h"
#include "game/GlobalObjects.h"
#include "game/KeySave.h"
#include "hero/Hero.h"
#include "platform/store/Prefs.h"
#include "session/LevelSaver.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

TEST(AutoplayTest, StartsTheLevelWithTheJoystickRunsAroundAndGoesOnAfterAWin) {
  tl::test::GameTestContext ctx;
  GlobalObjects::Install(ctx.engine());
  Autoplay::Install(ctx.engine(), -1);
  ASSERT_TRUE(ctx.engine().Start(0));
  ctx.Simulate(2.0f);
  Game* game = Game::Instance.Get();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), Game::State::Game) << "a joystick press started the level";
  tl::Vec3 start = Hero::Instance->GetTransform().Position();
  ctx.Simulate(3.0f);
  EXPECT_GT(tl::Vec3::Distance(start, Hero::Instance->GetTransform().Position()), 2.0f);

  // The Ref reads empty once the first Game is destroyed, which tells a reloaded scene from one
  // that merely went on.
  tl::Ref<Game> first(game);
  game->CompleteLevel();
  ctx.Simulate(4.0f);
  // The stored number is one below the level played: 1 here goes with Level() 2 below.
  EXPECT_EQ(KeySave::GetInt(KeySave::level), 1);
  ASSERT_NE(Game::Instance.Get(), nullptr);
  EXPECT_FALSE(first) << "the end panel's button reloaded the scene";
  EXPECT_EQ(Game::Instance->Level(), 2);
  ctx.Simulate(2.0f);
  EXPECT_EQ(Game::Instance->GameState(), Game::State::Game);
}

TEST(AutoplayTest, ContinuesASavedLevelUnlessItsHeroWasNearlyDead) {
  for (int health : {80, 10}) {
    tl::test::GameTestContext ctx;
    tl::Prefs::SetString(LevelSaver::KEYSAVE,
                         R"({"HeroPosition":{"x":3.5,"y":0.0,"z":-2.0},"HeroHP":)" +
                             std::to_string(health) + R"(,"MoneyCollected":23})");
    GlobalObjects::Install(ctx.engine());
    Autoplay::Install(ctx.engine(), -1);
    ASSERT_TRUE(ctx.engine().Start(0));
    ctx.Simulate(2.5f);
    ASSERT_NE(Game::Instance.Get(), nullptr);
    EXPECT_EQ(Game::Instance->GameState(), Game::State::Game) << health;
    bool continued = health == 80;
    // Money may have grown and health may have dropped since loading, hence bounds instead of
    // equality. A fresh start must miss both: less than 23 collected and more than 80 health.
    EXPECT_EQ(Game::Instance->MoneyCollected() >= 23, continued) << health;
    EXPECT_EQ(Hero::Instance->CurrentHP() <= 80, continued) << health;
  }
}

}  // namespace
}  // namespace game
