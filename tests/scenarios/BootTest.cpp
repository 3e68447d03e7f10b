/*
 * Follows one start of the engine from the Loader scene into Game, then loads Game a second time.
 * The persistent scene must hold the same single root before and after the reload, and the
 * start-up hook must have run just once by the end.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "game/GlobalObjects.h"
#include "platform/core/Scene.h"
#include "support/GameTestContext.h"

namespace tl {
namespace {

TEST(BootTest, StartUpHookKeepsGlobalObjectsAndTheLoaderOpensTheGameScene) {
  LogCapture log;
  test::GameTestContext ctx;
  int hookRuns = 0;
  ctx.engine().AddStartupHook([&] { ++hookRuns; });
  game::GlobalObjects::Install(ctx.engine());
  ASSERT_TRUE(ctx.engine().Start(0));
  EXPECT_EQ(ctx.engine().ActiveScene().Name(), "Loader");
  ctx.Step();
  EXPECT_EQ(ctx.engine().ActiveScene().Name(), "Game");
  EXPECT_EQ(ctx.engine().ActiveScene().BuildIndex(), 1);
  // Fatal on purpose, because the next line indexes the first root.
  ASSERT_EQ(ctx.engine().PersistentScene().Roots().size(), 1u);
  EXPECT_EQ(ctx.engine().PersistentScene().Roots()[0]->Name(), "Global Objects");
  ctx.engine().LoadScene("Game");
  ctx.Step();
  EXPECT_EQ(ctx.engine().PersistentScene().Roots().size(), 1u) << "kept across the reload";
  EXPECT_EQ(hookRuns, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tl
