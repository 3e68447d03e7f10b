/*
 * Follows pickups through their phases (popping out, lying, flying to the hero) in a running level
 * and checks at each point the collider, the money or experience booked and the feedback. The gain
 * is tied to the start of a flight and the sound and sparkle to its end, so tests look both in mid
 * flight and after it. Timing is given as simulated seconds: a hop lasts about half a second and a
 * magnet flight about a third, and the checks sit on either side of those moments. Items that may
 * be destroyed are watched through references rather than raw pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Currency.h"
#include "game/GlobalObjects.h"
#include "perks/HeroExperience.h"
#include "pickups/PickupTestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/SoundsManager.h"

namespace game::test {
namespace {

using tl::Vec3;

// Covers both stages of removal: an emptied reference and an object still there but marked for
// destruction. The empty test must come first because the second half reads through the reference.
bool Gone(const tl::Ref<DropItem>& item) { return !item || item->GetObject().IsDestroyPending(); }

// Counts by exact object name. Effects of earlier pickups may still be in the scene, so callers
// compare with a count taken beforehand instead of expecting a fixed number.
int EffectsNamed(const std::string& name) {
  int n = 0;
  for (tl::ParticleSystem* p : tl::Engine::Current().FindObjectsOfType<tl::ParticleSystem>())
    if (p->GetObject().Name() == name) ++n;
  return n;
}

class DropItemTest : public ::testing::Test {
 protected:
  // Steps until the item leaves the ground, at most `seconds`.
  bool StepUntilFlying(DropItem& item, float seconds) {
    // The phase is read before each step, so an item already flying costs no time; the check after
    // the loop covers the last step taken.
    for (float t = 0; t < seconds; t += tl::test::GameTestContext::kFrame) {
      if (item.CurrentPhase() == DropItem::Phase::Flying) return true;
      w.world.ctx.Step();
    }
    return item.CurrentPhase() == DropItem::Phase::Flying;
  }

  PickupTestWorld w;
};

// The third offset lies 1.5 m up, which shows that the landing height follows the offset and not
// the ground. At 30 m from the hero nothing can be collected, so the money stays 0 throughout.
TEST_F(DropItemTest, PopsOutWithItsColliderOffAndLiesScatteredAroundTheOffsetSpot) {
  const Vec3 at{30, 0, 0};
  for (Vec3 offset : {Vec3{0, 0, 0}, Vec3{1, 0, -1}, Vec3{0, 1.5f, 0}}) {
    Dollar* dollar = w.PlaceDollar(at);
    ASSERT_NE(dollar, nullptr);
    w.world.ctx.Step();
    ASSERT_TRUE(ColliderOn(*dollar)) << "a placed dollar starts lying";
    dollar->Drop(offset);
    EXPECT_FALSE(ColliderOn(*dollar));
    EXPECT_NEAR(dollar->GetTransform().LocalScale().x, 0, 1e-5f);
    // The hop is checked at 0.25 s, when the item must be at least half a metre above its landing
    // spot, and again at 0.55 s, when it must have landed.
    w.world.ctx.Simulate(0.25f);
    EXPECT_GT(dollar->GetTransform().Position().y, at.y + offset.y + 0.5f) << "mid hop";
    EXPECT_FALSE(ColliderOn(*dollar));
    w.world.ctx.Simulate(0.3f);
    Vec3 p = dollar->GetTransform().Position();
    Vec3 spot = at + offset;
    EXPECT_TRUE(ColliderOn(*dollar));
    EXPECT_EQ(dollar->CurrentPhase(), DropItem::Phase::Lying);
    EXPECT_NEAR(p.y, spot.y, 1e-3f);
    // Height is dropped from both points, so this limits only the sideways scatter to 2 m; the
    // small extra absorbs float rounding.
    EXPECT_LE(Vec3::Distance({p.x, 0, p.z}, {spot.x, 0, spot.z}), 2.0f + 1e-3f);
    EXPECT_NEAR(dollar->GetTransform().LocalScale().x, 1, 1e-3f);
    tl::Destroy(&dollar->GetObject());
  }
  EXPECT_EQ(w.Money(), 0);
}

// The dollar starts 0.71 m from the hero and scatters by at most 2 m, so it lands within 2.71 m,
// inside the magnet's radius of 3 m. Only the disabled collider keeps it from being taken during
// the hop.
TEST_F(DropItemTest, ADropNextToTheHeroIsPickedOnlyOnceItHasLanded) {
  Dollar* dollar = w.PlaceDollar({0.5f, 0, 0.5f});
  dollar->Drop({});
  w.world.ctx.Simulate(0.45f);
  EXPECT_EQ(dollar->CurrentPhase(), DropItem::Phase::Popping);
  EXPECT_EQ(w.Money(), 0);
  ASSERT_TRUE(StepUntilFlying(*dollar, 0.2f));
  EXPECT_EQ(w.Money(), 1);
}

TEST_F(DropItemTest, LandingHighAboveTheHeroCollectsAtOnce) {
  Dollar* dollar = w.PlaceDollar({30, 3, 0});
  // The flight destroys the dollar, so its end is read through this reference and not through the
  // raw pointer.
  tl::Ref<DropItem> item = dollar;
  dollar->Drop({});
  w.world.ctx.Simulate(0.55f);
  EXPECT_EQ(dollar->CurrentPhase(), DropItem::Phase::Flying) << "out of reach on a roof";
  EXPECT_EQ(w.Money(), 1);
  w.world.ctx.Simulate(0.35f);
  EXPECT_TRUE(Gone(item));
}

// The gain is booked the moment the magnet touches the item; the item then flies in an arc and
// its feedback plays where it reaches the hero.
TEST_F(DropItemTest, TheMagnetStartsAFlightThatBooksTheGainFirstAndTheFeedbackOnArrival) {
  // Crystals book their gain here, so the hero needs this component; one is added only if none
  // exists yet.
  HeroExperience* xp = HeroExperience::Instance();
  if (!xp) xp = w.hero->GetObject().AddComponent<HeroExperience>();
  struct Case {
    const char* templatePath;
    int money, xp;
    const char* sparkle;
  };
  for (Case c : {Case{"Prefabs/Pickups/Dollar", 1, 0, "Coin Sparkle"},
                 Case{"Prefabs/Pickups/Crystal", 0, 10, "Crystal Sparkle"},
                 Case{"Prefabs/Pickups/Big Crystal", 0, 50, "Crystal Sparkle"}}) {
    // All three cases share one world and its totals keep growing, so each case measures the
    // difference from its own starting values.
    int money = w.Money(), xpBefore = xp->XP();
    int sparkles = EffectsNamed(c.sparkle);
    Vec3 heroAt = w.hero->GetTransform().Position();
    // Placed relative to where the hero stands now, since he ran forward in the previous case. At
    // 7 m the item is beyond the magnet and must still be lying after three steps.
    DropItem* item = w.Place<DropItem>(c.templatePath, heroAt + Vec3{0, 0, 7});
    tl::Ref<DropItem> ref = item;
    w.world.ctx.Step(3);
    ASSERT_EQ(item->CurrentPhase(), DropItem::Phase::Lying) << c.templatePath;

    w.world.Stick({0, 1});
    ASSERT_TRUE(StepUntilFlying(*item, 1)) << c.templatePath;
    w.world.Stick({});
    EXPECT_EQ(w.Money() - money, c.money) << c.templatePath;
    EXPECT_EQ(xp->XP() - xpBefore, c.xp) << c.templatePath;
    EXPECT_FALSE(ColliderOn(*item));
    EXPECT_EQ(EffectsNamed(c.sparkle), sparkles) << "no feedback before arrival";
    Vec3 from = item->GetTransform().Position();

    w.world.ctx.Simulate(0.15f);
    ASSERT_FALSE(Gone(ref));
    Vec3 mid = item->GetTransform().Position();
    Vec3 hero = w.hero->GetTransform().Position();
    // Height of the straight path at half way. With both ends at height 0 the item must be above
    // 0.7 m, which leaves some room below the 1 m peak because the sample may not fall exactly on
    // the middle.
    float lineHeight = (from.y + hero.y) / 2;
    EXPECT_GT(mid.y, lineHeight + 0.7f) << c.templatePath << ": arcs up to 1 m at half way";

    w.world.ctx.Simulate(0.2f);
    EXPECT_TRUE(Gone(ref)) << c.templatePath;
    EXPECT_EQ(EffectsNamed(c.sparkle), sparkles + 1) << c.templatePath;
    // Compared again after arrival to show that reaching the hero does not book the gain a second
    // time.
    EXPECT_EQ(w.Money() - money, c.money) << c.templatePath;
    EXPECT_EQ(xp->XP() - xpBefore, c.xp) << c.templatePath;
    w.world.ctx.Simulate(0.5f);
  }
}

// Coins arriving one after another climb the scale; a crystal runs its own count.
TEST_F(DropItemTest, ArrivalsPlayTheirRisingPickupSounds) {
  GlobalObjects::Initialize();
  SoundsManager* sounds = SoundsManager::instance.Get();
  ASSERT_NE(sounds, nullptr);
  tl::AudioSource* source = sounds->_pitchEffectSource.Get();
  ASSERT_NE(source, nullptr);
  struct Step {
    const char* templatePath;
    float pitch;
  };
  // Each dollar raises the pitch by 0.05. The crystal between them starts at 1.0 and leaves the
  // dollars' count alone, so the third dollar plays at 1.10 and not at 1.0 or 1.15.
  for (Step s : {Step{"Prefabs/Pickups/Dollar", 1.0f}, Step{"Prefabs/Pickups/Dollar", 1.05f},
                 Step{"Prefabs/Pickups/Crystal", 1.0f}, Step{"Prefabs/Pickups/Dollar", 1.10f}}) {
    // Silences the previous arrival's sound, so that IsPlaying below can only tell of this item.
    source->Stop();
    DropItem* item = w.Place<DropItem>(s.templatePath, {20, 0, 0});
    w.world.ctx.Step();
    // Called directly, so the item takes off from 20 m away without the magnet touching it.
    item->Pickup();
    w.world.ctx.Step();
    EXPECT_FALSE(source->IsPlaying()) << s.templatePath << ": silent in flight";
    w.world.ctx.Simulate(0.35f);
    EXPECT_TRUE(source->IsPlaying()) << s.templatePath;
    EXPECT_NEAR(source->Group()->Pitch(), s.pitch, 1e-5f) << s.templatePath;
  }
}

TEST(DropItemFlightTest, AnItemInFlightIsNeverCollectedAgain) {
  struct Case {
    const char* name;
    std::function<void(PickupTestWorld&, Dollar&)> again;
  };
  // Each entry tries to collect or release the dollar while its flight is under way. All must end
  // with one dollar booked and no item left.
  const Case cases[] = {
      {"picked again", [](PickupTestWorld&, Dollar& d) { d.Pickup(); }},
      {"dropped again", [](PickupTestWorld&, Dollar& d) { d.Drop({}); }},
      {"level won", [](PickupTestWorld& w, Dollar&) { w.world.game->CompleteLevel(); }},
  };
  // A fresh world for each case, since winning ends the level and would affect the next one.
  for (const Case& c : cases) {
    PickupTestWorld world;
    Dollar* dollar = world.PlaceDollar({20, 0, 0});
    world.world.ctx.Step();
    dollar->Pickup();
    // The repeated call is itself a second attempt, made in every case before the case's own.
    dollar->Pickup();
    c.again(world, *dollar);
    world.world.ctx.Simulate(1.5f);  // past the sweep, before the win bonus
    EXPECT_EQ(world.Money(), 1) << c.name;
    EXPECT_TRUE(PickupTestWorld::Living<Dollar>().empty()) << c.name;
  }
}

// Nothing is collected once the hero is dead: not a dollar that lands beside his body, not one
// that lands out of reach, not one the magnet touches later. The banked money stays what the
// lose panel shows.
TEST(DropItemFlightTest, NothingIsCollectedAfterTheHeroDied) {
  PickupTestWorld world;
  Dollar* beside = world.PlaceDollar({8, 0, 0});  // out of the magnet's reach until dropped
  Dollar* onRoof = world.PlaceDollar({30, 3, 0});
  Dollar* lying = world.PlaceDollar({20, 0, 0});
  world.world.ctx.Step();
  // Lands around x = 0.5, at most 2.5 m from the hero after the scatter, where a living hero's
  // magnet would take it. The hero dies before any step runs, so both hops end after his death.
  beside->Drop({-7.5f, 0, 0});
  onRoof->Drop({});
  world.hero->ApplyDamage(world.hero->MaxHP());
  ASSERT_EQ(world.world.game->GameState(), Game::State::Lose);
  world.world.ctx.Simulate(1);
  lying->Pickup();
  world.world.ctx.Simulate(3);
  EXPECT_EQ(world.Money(), 0);
  EXPECT_EQ(Currency::Money(), 0);
  for (Dollar* d : {beside, onRoof, lying})
    EXPECT_NE(d->CurrentPhase(), DropItem::Phase::Flying) << d->GetTransform().Position().x;
}

// The won level's sweep flies at 50 m/s and books the money before the win bonus is banked.
TEST(DropItemFlightTest, WinningSweepsEveryItemToTheHeroLosingLeavesThemLying) {
  for (bool win : {true, false}) {
    PickupTestWorld world;
    Dollar* far = world.PlaceDollar({0, 0, 25});
    Dollar* near = world.PlaceDollar({10, 0, 0});
    Dollar* popping = world.PlaceDollar({-10, 0, 0});
    // These two are checked after their flights may have destroyed them, so they need references;
    // the third dollar is last read while it is still flying.
    tl::Ref<DropItem> farRef = far, nearRef = near;
    world.world.ctx.Step();
    if (win)
      world.world.game->CompleteLevel();
    else
      world.world.game->PlayerDie();
    // The sweep does not start with the win. The far dollar needs 25 / 50 = 0.5 s, is still flying
    // 1.42 s after the win and gone at 1.57 s, so it took off roughly one second after the win.
    world.world.ctx.Simulate(0.7f);
    // Dropped 0.32 s before the next check, so its hop of about half a second is still running
    // when the sweep takes it.
    popping->Drop({});
    world.world.ctx.Simulate(0.32f);
    int money = world.Money();
    if (!win) {
      // Three more seconds are ample for a sweep to show itself; after a loss all three dollars
      // must remain.
      world.world.ctx.Simulate(3);
      EXPECT_EQ(world.Money(), 0);
      EXPECT_EQ(PickupTestWorld::Living<Dollar>().size(), 3u);
      EXPECT_EQ(far->CurrentPhase(), DropItem::Phase::Lying);
      continue;
    }
    EXPECT_EQ(far->CurrentPhase(), DropItem::Phase::Flying);
    EXPECT_EQ(popping->CurrentPhase(), DropItem::Phase::Flying) << "a hop gives way to the sweep";
    EXPECT_EQ(money, 3) << "booked as the flights start";
    world.world.ctx.Simulate(0.4f);
    EXPECT_FALSE(Gone(farRef)) << "25 m take half a second";
    EXPECT_TRUE(Gone(nearRef)) << "10 m take a fifth of a second";
    world.world.ctx.Simulate(0.15f);
    EXPECT_TRUE(Gone(farRef));
    world.world.ctx.Simulate(1);
    EXPECT_EQ(Currency::Money(), 3 + Game::WinBonusFor(world.world.game->Level()));
  }
}

}  // namespace
}  // namespace game::test
