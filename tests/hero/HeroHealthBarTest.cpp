/*
 * Builds a small health bar by hand and checks that its fill shows the hero's current share of
 * health while its width follows his maximum, through damage and skin changes.
 */
#include <gtest/gtest.h>

#include "hero/HeroHealthBar.h"
#include "hero/HeroTestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

TEST(HeroHealthBarTest, FillsWithTheShareOfHealthAndWidensWithTheMaximum) {
  HeroTestWorld world;
  Hero* hero = world.SpawnHero();
  tl::SceneObject* canvas = tl::SceneObject::Create("Canvas");
  canvas->AddComponent<tl::Canvas>();
  tl::SceneObject* bar = tl::SceneObject::Create("Hero Health", canvas);
  // Kept inactive until the rect, the mask's image and the bar component are in place, then
  // switched on as a whole.
  bar->SetActive(false);
  auto* rect = bar->AddComponent<tl::RectTransform>();
  rect->SetSizeDelta({200, 30});
  tl::SceneObject* mask = tl::SceneObject::Create("Mask_red", bar);
  mask->AddComponent<tl::RectTransform>();
  auto* fill = mask->AddComponent<tl::Image>();
  bar->AddComponent<HeroHealthBar>();
  bar->SetActive(true);
  EXPECT_EQ(fill->fillAmount, 1);

  hero->ApplyDamage(25);
  EXPECT_EQ(fill->fillAmount, 0.75f);
  EXPECT_EQ(rect->Size().x, 200);

  auto* skins = hero->GetObject().GetComponent<HeroSkinManager>();
  KeySave::SetInt(KeySave::selectedSkinId, 2);  // 140 health
  skins->UpdateSkin();
  EXPECT_EQ(fill->fillAmount, 1);
  // The bar is 200 wide for 100 health, so 140 gives 200 * 1.4 = 280.
  EXPECT_NEAR(rect->Size().x, 280, 1e-3f);
  EXPECT_EQ(rect->Size().y, 30);
  KeySave::SetInt(KeySave::selectedSkinId, 0);
  skins->UpdateSkin();
  EXPECT_NEAR(rect->Size().x, 200, 1e-3f);
}

}  // namespace
}  // namespace game::test
