/*
 * Tests the maces that circle the hero: their number and spacing, their speed and damage, and when
 * they appear, stop and vanish. OneMace sets the fields, Start creates a container that holds the
 * maces, and levels added to the parameters change the maces already flying. In the tests
 * GetParams() gives damage, speed and extra mace, in that order. Most tests leave the level
 * unbegun, since the maces turn without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/Enemy.h"
#include "perks/HeroMace.h"
#include "perks/SpinningMace.h"
#include "perks/WeaponPerkWorld.h"

namespace game::test {
namespace {

using tl::Vec3;

// One mace 2 m out and 1.5 m up, half a turn a second, 2 damage a touch.
SpinningMace* OneMace(WeaponPerkWorld& w) {
  SpinningMace* perk = w.MakePerk<SpinningMace>("SpinningMace");
  SetField(*perk, "_count", 1);
  SetField(*perk, "_radius", 2.0f);
  SetField(*perk, "_height", 1.5f);
  SetField(*perk, "_speed", 180.0f);
  SetField(*perk, "_damage", 2.0f);
  SetField(*perk, "_addDamage", MakeParam(R"({"_value": 3})"));
  SetField(*perk, "_addSpeed", MakeParam(R"({"_value": 90})"));
  return perk;
}

// Returns the direction of each mace as seen from the container, in ascending order, so the result
// depends neither on where the hero stands nor on the order of the maces.
std::vector<float> MaceHeadings(const SpinningMace& perk) {
  std::vector<float> out;
  Vec3 centre = perk.Container()->GetTransform().Position();
  for (const tl::Ref<HeroMace>& mace : perk.Maces()) {
    Vec3 d = mace->GetTransform().Position() - centre;
    float h = Vec3::SignedAngle(Vec3::Forward(), {d.x, 0, d.z}, Vec3::Up());
    // Brings the signed angle into a full circle, so -120 becomes 240. The small margin keeps a
    // mace that rounding puts just below zero near 0 instead of near 360, where it would sort
    // last.
    out.push_back(h < -0.01f ? h + 360 : h);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SpinningMaceTest, PicksAddMacesEvenlyRoundTheCircleAndRaiseTheDamageOfAll) {
  WeaponPerkWorld w;
  SpinningMace* perk = w.Start(OneMace(w), true, false);
  ASSERT_NE(perk->Container(), nullptr);
  ASSERT_EQ(perk->Maces().size(), 1u);
  PerkParam& addMace = *perk->GetParams()[2];
  addMace.AddLevel();
  addMace.AddLevel();
  std::vector<float> headings = MaceHeadings(*perk);
  ASSERT_EQ(headings.size(), 3u);
  // One mace and two levels make three, 360 / 3 = 120 degrees apart. No frame has run, so the
  // first still stands at 0.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(headings[i], 120.0f * i, 0.01f);
  for (const tl::Ref<HeroMace>& mace : perk->Maces()) {
    Vec3 local = mace->GetTransform().LocalPosition();
    EXPECT_NEAR(Vec3(local.x, 0, local.z).Length(), 2, 1e-4f);
    EXPECT_NEAR(local.y, 1.5f, 1e-4f);
    EXPECT_EQ(mace->Damage(), 2);
  }
  // The damage level reaches maces that already exist: 2 + 3 = 5.
  perk->GetParams()[0]->AddLevel();
  for (const tl::Ref<HeroMace>& mace : perk->Maces()) EXPECT_EQ(mace->Damage(), 5);
}

TEST(SpinningMaceTest, TheHolderFollowsTheHeroAndTurnsAtTheRaisedSpeedEvenBeforeTheLevel) {
  WeaponPerkWorld w;
  SpinningMace* perk = w.Start(OneMace(w), true, false);
  perk->GetParams()[1]->AddLevel();  // 270 degrees a second
  w.hero->GetTransform().SetPosition({4, 0, -3});
  float from = MaceHeadings(*perk)[0];
  // 180 + 90 = 270 degrees a second for 20 of 60 frames is a turn of 90 degrees.
  w.world.ctx.Step(20);  // a third of a second
  EXPECT_EQ(perk->Container()->GetTransform().Position(), (Vec3{4, 0, -3}));
  EXPECT_NEAR(MaceHeadings(*perk)[0] - from, 90, 0.1f);
}

TEST(SpinningMaceTest, NothingCirclesBeforeThePickAndTheMacesStopWhenTheHeroDies) {
  WeaponPerkWorld w;
  SpinningMace* perk = w.Start(OneMace(w), false, false);
  EXPECT_EQ(perk->Container(), nullptr);
  EXPECT_TRUE(All<HeroMace>().empty());
  perk->Activate();
  w.world.ctx.Simulate(0.2f);
  w.hero->ApplyDamage(10000);
  // Taken right after the death with no frame between, so any later turning would show as a
  // difference.
  tl::Quat stopped = perk->Container()->GetTransform().Rotation();
  w.world.ctx.Simulate(0.5f);
  EXPECT_EQ(perk->Container()->GetTransform().Rotation(), stopped);
}

TEST(SpinningMaceTest, TheMacesGoWithThePerk) {
  WeaponPerkWorld w;
  SpinningMace* perk = w.Start(OneMace(w), true, false);
  tl::Ref<tl::SceneObject> container = perk->Container();
  tl::Destroy(&perk->GetObject());
  // The container is checked only after a frame, which gives the destruction time to take effect.
  w.world.ctx.Step();
  EXPECT_FALSE(container);
  EXPECT_TRUE(All<HeroMace>().empty());
}

TEST(SpinningMaceTest, EachMaceHurtsAnEnemyOncePerPass) {
  WeaponPerkWorld w;
  SpinningMace* perk = OneMace(w);
  // Changed before Start, because that is when the maces are created from these fields.
  SetField(*perk, "_count", 2);
  SetField(*perk, "_height", 1.0f);
  tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), {2, 0, 0}, {});
  Enemy* enemy = o->GetComponent<Enemy>();
  float full = enemy->CurrentHealth();
  w.Start(perk, true, false);
  // Two maces at half a turn a second pass the enemy (at 90 degrees) at 0.5 s and 1.5 s.
  w.world.ctx.Simulate(1.0f);
  // The cost of one touch is measured and not assumed, and the later checks are multiples of it.
  // By 4 s there are passes at 0.5, 1.5, 2.5 and 3.5 s, four touches; damage on every frame of
  // contact would give far more.
  float oneTouch = full - enemy->CurrentHealth();
  EXPECT_GT(oneTouch, 0);
  w.world.ctx.Simulate(1.0f);
  EXPECT_FLOAT_EQ(full - enemy->CurrentHealth(), 2 * oneTouch);
  w.world.ctx.Simulate(2.0f);
  EXPECT_FLOAT_EQ(full - enemy->CurrentHealth(), 4 * oneTouch);
}

}  // namespace
}  // namespace game::test
