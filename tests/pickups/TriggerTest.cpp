/*
 * Runs the hero through trigger zones and compares the enter and exit reports with the expected
 * list. Each zone writes its events into a shared log under its own name, so the log shows order
 * and repeats as well as which zone spoke. Distances follow from the run time at 10 m/s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hero/HeroTestWorld.h"
#include "pickups/Trigger.h"
#include "platform/physics/BoxCollider.h"
#include "support/EventLog.h"

namespace game::test {
namespace {

// A trigger zone on the hero's way that writes what it reports.
struct Zone {
  // The box is centred on `at` and 2 m deep, so a zone at z = 5 reaches from 4 to 6. Being a
  // trigger, it reports the hero without blocking his way.
  Zone(tl::test::EventLog& log, const std::string& name, tl::Vec3 at) {
    tl::SceneObject* o = tl::SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    auto* box = o->AddComponent<tl::BoxCollider>();
    box->SetSize({3, 2, 2});
    box->SetTrigger(true);
    trigger = o->AddComponent<Trigger>();
    log.On(trigger->OnHeroEnter, name + " enter");
    log.On(trigger->OnHeroExit, name + " exit");
  }
  Trigger* trigger;
};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = world.SpawnHero();
    world.ctx.Step();
    world.BeginLevel();
  }
  // Runs along z at the hero's full speed of 10 m/s.
  void Run(float direction, float seconds) {
    world.Stick({0, direction});
    world.ctx.Simulate(seconds);
    // Without letting go of the stick the hero would run on through later simulated time.
    world.Stick({});
    world.ctx.Step();
  }

  HeroTestWorld world;
  Hero* hero = nullptr;
  tl::test::EventLog log;
};

TEST_F(TriggerTest, TheHeroEntersAndLeavesOncePerPassage) {
  Zone zone(log, "zone", {0, 1, 5});
  // About 4 m brings him to the near side of the zone. The next 6 m take him out beyond z = 6, and
  // 12 m back cross the whole zone again.
  Run(1, 0.4f);
  EXPECT_EQ(log, std::vector<std::string>{"zone enter"}) << "standing inside raises nothing more";
  world.ctx.Simulate(1);
  Run(1, 0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter", "zone exit"}));
  Run(-1, 1.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter", "zone exit", "zone enter", "zone exit"}));
}

TEST_F(TriggerTest, OtherCollidersAreIgnored) {
  Zone zone(log, "zone", {0, 1, 5});
  tl::SceneObject* crate = tl::SceneObject::Create("Dropped item");
  crate->GetTransform().SetPosition({0, 1, 9});
  crate->AddComponent<tl::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  // Steps once with the crate outside, so that the move to z = 5 is a real entry and the move back
  // a real exit.
  world.ctx.Step();
  crate->GetTransform().SetPosition({0, 1, 5});
  world.ctx.Step(5);
  crate->GetTransform().SetPosition({0, 1, 9});
  world.ctx.Step(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, OverlappingZonesEachReportTheHero) {
  Zone first(log, "first", {0, 1, 5});
  Zone second(log, "second", {0.5f, 1, 5.5f});
  Run(1, 0.45f);
  ASSERT_EQ(log.size(), 2u);
  // Both zones may be entered in the same step, so the order of the two reports is left open.
  EXPECT_NE(std::find(log.begin(), log.end(), "first enter"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "second enter"), log.end());
}

TEST_F(TriggerTest, AHeroWhoDiesInsideHasLeft) {
  Zone zone(log, "zone", {0, 1, 5});
  Run(1, 0.4f);
  hero->ApplyDamage(1000);
  // He has not walked out; his death alone must produce the exit within one step.
  world.ctx.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter", "zone exit"}));
}

}  // namespace
}  // namespace game::test
