/*
 * Checks the widgets around play: health bar, money counter, sound button, safe area, pulsing
 * hints and tutorial popup. Tests of widgets wired to the game build a GameScene and look objects
 * up by path, while the others build one object in a bare context. Changes go in through the hero,
 * the currency, a click or the clock, and the results are read back from anchors, text, sprites,
 * scales and active flags. Volume, screen and time scale are reached through static calls, not
 * through the widgets under test.
 */
#include <gtest/gtest.h>

#include "game/Currency.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PingPongScaler.h"
#include "ui/SetSafeBounds.h"
#include "ui/SoundsButton.h"
#include "ui/TutorialPopup.h"

namespace game {
namespace {

using test::GameScene;
constexpr const char* kHud = "UI/Safe Area/Game Panel";

TEST(HudWidgetsTest, TheHealthFillSpansTheShareOfHealthLeftAndHidesWhenTheLevelEnds) {
  GameScene s;
  Hero* hero = Hero::Instance.Get();
  ASSERT_NE(hero, nullptr);
  s.PressJoystick();
  s.ctx.Simulate(1);
  tl::SceneObject* bar = s.Find(std::string(kHud) + "/HP Bar");
  auto* line =
      s.Find(std::string(kHud) + "/HP Bar/Fill Area/Line")->GetComponent<tl::RectTransform>();
  EXPECT_EQ(line->AnchorMax(), (tl::Vec2{1, 1})) << "the hero's values when it started";
  // Losing 0.75 of the maximum leaves 0.25, which becomes the x of the fill's upper anchor; the
  // lower anchor stays at zero, so the fill shrinks towards the left.
  hero->ApplyDamage(hero->MaxHP() * 0.75f);
  EXPECT_EQ(line->AnchorMax(), (tl::Vec2{0.25f, 1}));
  EXPECT_EQ(line->AnchorMin(), (tl::Vec2{0, 0}));
  hero->RegenHP(hero->MaxHP());
  EXPECT_EQ(line->AnchorMax(), (tl::Vec2{1, 1}));
  s.game().PlayerDie();
  EXPECT_FALSE(bar->ActiveSelf());
}

// The health-increase perk raises the maximum: the bar grows by the same share, the fill still
// spans the share of health left, and the height stays.
TEST(HudWidgetsTest, TheHealthBarWidensWithTheMaximumHealth) {
  GameScene s;
  Hero* hero = Hero::Instance.Get();
  ASSERT_NE(hero, nullptr);
  s.PressJoystick();
  s.ctx.Simulate(1);
  auto* bar = s.Find(std::string(kHud) + "/HP Bar")->GetComponent<tl::RectTransform>();
  auto* line =
      s.Find(std::string(kHud) + "/HP Bar/Fill Area/Line")->GetComponent<tl::RectTransform>();
  // The width is taken before the perk, since the expected size is relative to it: 50 more on a
  // maximum of 100 makes 1.5 times the width.
  tl::Vec2 start = bar->Size();
  hero->AddMaxHealth(50);
  EXPECT_NEAR(bar->Size().x, start.x * 1.5f, 1e-3f);
  EXPECT_EQ(bar->Size().y, start.y);
  EXPECT_EQ(line->AnchorMax(), (tl::Vec2{1, 1}));
  // Half of the raised maximum, 75 of 150, puts the fill at 0.5 while the bar keeps its wider
  // size.
  hero->ApplyDamage(hero->MaxHP() / 2);
  EXPECT_NEAR(bar->Size().x, start.x * 1.5f, 1e-3f) << "damage leaves the width";
  EXPECT_EQ(line->AnchorMax(), (tl::Vec2{0.5f, 1}));
}

TEST(HudWidgetsTest, TheMoneyCounterCatchesUpWithChangesMadeWhileItWasHidden) {
  GameScene s;
  tl::SceneObject* counter = s.Find("UI/Safe Area/Menu/Money");
  tl::Text* amount = counter->FindChild("Amount")->GetComponent<tl::Text>();
  Currency::AddMoney(40);
  EXPECT_EQ(amount->text, "40");
  // A hidden counter keeps its old text, so the 2 added now must not show. Activating it has to
  // read the balance again, 40 + 2 = 42, and later changes must reach it as before, 42 - 12 = 30.
  counter->SetActive(false);
  Currency::AddMoney(2);
  EXPECT_EQ(amount->text, "40");
  counter->SetActive(true);
  EXPECT_EQ(amount->text, "42");
  Currency::SpendMoney(12);
  EXPECT_EQ(amount->text, "30");
}

TEST(HudWidgetsTest, TheSoundButtonTogglesTheStoredChoiceTheVolumeAndItsSprite) {
  GameScene s;
  s.PressJoystick();
  s.ctx.Simulate(1);
  std::string path = std::string(kHud) + "/Sound Button";
  auto* sounds = s.Find(path)->GetComponent<SoundsButton>();
  tl::Image* icon = s.Find(path + "/Icon")->GetComponent<tl::Image>();
  EXPECT_TRUE(sounds->IsSoundOn()) << "on by default";
  EXPECT_EQ(icon->sprite, "UI/Icons/Sound On");
  ASSERT_TRUE(s.Click(path));
  // The fallback passed here is the opposite of the expected value, so a key that was never stored
  // fails the check. The read after the second click does the same with 0.
  EXPECT_EQ(KeySave::GetInt(KeySave::sounds, 1), 0);
  EXPECT_EQ(tl::AudioListener::Volume(), 0);
  EXPECT_EQ(icon->sprite, "UI/Icons/Sound Off");
  ASSERT_TRUE(s.Click(path));
  EXPECT_EQ(KeySave::GetInt(KeySave::sounds, 0), 1);
  EXPECT_EQ(tl::AudioListener::Volume(), 1);
  EXPECT_EQ(icon->sprite, "UI/Icons/Sound On");
}

TEST(HudWidgetsTest, AStoredChoiceOfNoSoundShowsOnTheButton) {
  tl::test::GameTestContext ctx;
  // The choice is stored before the button exists, so the button has to pick it up by itself,
  // without a click.
  KeySave::SetInt(KeySave::sounds, 0);
  tl::SceneObject* o = tl::SceneObject::Create("Sound");
  o->SetActive(false);
  auto* sounds = o->AddComponent<SoundsButton>();
  o->SetActive(true);
  EXPECT_FALSE(sounds->IsSoundOn());
}

TEST(HudWidgetsTest, TheSafeBoundsTakeTheSafeAreaOnceAsAnchors) {
  tl::test::GameTestContext ctx;
  tl::Screen::SetSize(1000, 2000);
  tl::Screen::SetSafeArea({0, 100, 1000, 1800});
  tl::SceneObject* o = tl::SceneObject::Create("Safe");
  // The object stays inactive until both components are on it, so SetSafeBounds finds its
  // RectTransform when activation starts it.
  o->SetActive(false);
  auto* rect = o->AddComponent<tl::RectTransform>();
  auto* bounds = o->AddComponent<SetSafeBounds>();
  o->SetActive(true);
  EXPECT_EQ(bounds->SafeArea(), (tl::Rect{0, 100, 1000, 1800}));
  // Anchors are shares of the screen: the area starts at 100 of 2000, which is 0.05, and ends at
  // 100 + 1800 = 1900, which is 0.95. It covers the full width, so x runs from 0 to 1.
  EXPECT_EQ(rect->AnchorMin(), (tl::Vec2{0, 0.05f}));
  EXPECT_EQ(rect->AnchorMax(), (tl::Vec2{1, 0.95f}));
  tl::Screen::SetSafeArea({0, 0, 1000, 2000});
  ctx.Step();
  EXPECT_EQ(rect->AnchorMax(), (tl::Vec2{1, 0.95f})) << "applied once";
  // The screen's size and safe area are static and would otherwise carry over into later tests.
  tl::Screen::ResetToDefaults();
}

TEST(HudWidgetsTest, APulseWithAutoHideHidesItsObjectAfterSixSeconds) {
  tl::test::GameTestContext ctx;
  tl::SceneObject* o = tl::SceneObject::Create("Hint");
  o->SetActive(false);
  auto* pulse = o->AddComponent<PingPongScaler>();
  // The flag is set through the type's field table, by the name "_autoHide", while the object is
  // inactive, so it is in place before the pulse starts. The cast must match the field's type,
  // bool.
  const tl::TypeInfo* type = tl::Types::Of<PingPongScaler>();
  *static_cast<bool*>(type->FindField("_autoHide")->In(type->fromComponent(pulse))) = true;
  o->SetActive(true);
  ctx.Simulate(0.5f);
  EXPECT_NE(o->GetTransform().LocalScale(), (tl::Vec3{1, 1, 1})) << "pulsing";
  // Brackets the six seconds: 0.5 + 5.45 = 5.95 is still visible, and 0.1 more makes 6.05, when
  // the object must be hidden with its scale restored.
  ctx.Simulate(5.45f);
  EXPECT_TRUE(o->ActiveSelf());
  ctx.Simulate(0.1f);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(o->GetTransform().LocalScale(), (tl::Vec3{1, 1, 1})) << "back at rest";
}

TEST(HudWidgetsTest, AnEndlessPulseStopsAtRestWhenHidden) {
  tl::test::GameTestContext ctx;
  tl::SceneObject* o = tl::SceneObject::Create("Hint");
  o->AddComponent<PingPongScaler>();
  // Runs past the six seconds after which an auto-hiding pulse would have gone. The moment also
  // has to fall where the scale is off 1, or the next check could not tell a pulse from rest.
  ctx.Simulate(7.3f);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_NE(o->GetTransform().LocalScale(), (tl::Vec3{1, 1, 1}));
  o->SetActive(false);
  EXPECT_EQ(o->GetTransform().LocalScale(), (tl::Vec3{1, 1, 1}));
  o->SetActive(true);
  ctx.Simulate(0.5f);
  float x = o->GetTransform().LocalScale().x;
  // Either side of 1 counts as pulsing; unlike a plain inequality, this form also fails when the
  // scale is not a number.
  EXPECT_TRUE(x > 1 || x < 1) << "pulsing again from rest";
}

TEST(HudWidgetsTest, ATutorialPopupAppearsAfterItsDelayAndHoldsTheGameUntilOk) {
  GameScene s;
  const std::string popup = "UI/Safe Area/Tutorial Popup";
  int confirmed = 0;
  // With a delay of 1 the popup's root is active at once and its header is filled, but the window
  // waits and time runs on. The two steps below bracket the delay at 0.95 and 1.05 seconds; when
  // the window opens, the time scale drops to 0.
  TutorialPopup::Instance->Show(
      "KILL THE ENEMIES", [&] { ++confirmed; }, 1);
  EXPECT_TRUE(s.Active(popup));
  EXPECT_FALSE(s.Active(popup + "/Window"));
  EXPECT_EQ(s.Find(popup + "/Window/Card/Header")->GetComponent<tl::Text>()->text,
            "KILL THE ENEMIES");
  s.ctx.Simulate(0.95f);
  EXPECT_FALSE(s.Active(popup + "/Window"));
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  s.ctx.Simulate(0.1f);
  EXPECT_TRUE(s.Active(popup + "/Window"));
  EXPECT_EQ(tl::Time::TimeScale(), 0);
  // Game time stands still here, so the window can grow to full size only on a clock that ignores
  // the time scale.
  s.ctx.Simulate(0.6f);
  EXPECT_NEAR(s.Find(popup + "/Window")->GetTransform().LocalScale().x, 1, 1e-4f)
      << "popped up in real time";
  EXPECT_EQ(confirmed, 0);
  ASSERT_TRUE(s.Click(popup + "/Window/Card/OK Button"));
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(s.Active(popup));
  EXPECT_EQ(tl::Time::TimeScale(), 1);
}

TEST(HudWidgetsTest, ATutorialPopupSkipsTheCallbackOfAnOwnerThatDied) {
  GameScene s;
  tl::SceneObject* owner = tl::SceneObject::Create("Tutorial");
  int confirmed = 0;
  // The last argument ties the callback to an object. That object is destroyed before OK is
  // pressed, so the callback must be dropped, yet the press still has to set time running again.
  TutorialPopup::Instance->Show(
      "BUILD THE RAILS", [&] { ++confirmed; }, 0, owner);
  tl::Destroy(owner);
  s.ctx.Simulate(0.1f);
  TutorialPopup::Instance->OnOk_BtnClick();
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  // A null callback is allowed: OK then just closes the popup.
  TutorialPopup::Instance->Show("NO CALLBACK", nullptr, 0);
  s.ctx.Step();
  TutorialPopup::Instance->OnOk_BtnClick();
  EXPECT_FALSE(s.Active("UI/Safe Area/Tutorial Popup"));
}

}  // namespace
}  // namespace game
