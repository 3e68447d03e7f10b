/*
 * Checks which skin the hero wears and what it does to his health. HeroSkinManager takes the
 * stored skin id, finds the template for it, puts the skin below the hero and sets his health from
 * it. A test picks the id through the HeroTestWorld constructor or KeySave, and after a later
 * change has to call UpdateSkin itself. The replaced skin stays in the scene until the frame ends,
 * so a count of skins depends on whether a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/HeroSkin.h"
#include "hero/HeroTestWorld.h"
#include "platform/core/LogCapture.h"

namespace game::test {
namespace {

std::vector<HeroSkin*> SkinsUnder(Hero& hero) {
  return hero.GetObject().GetComponentsInChildren<HeroSkin>(true);
}

TEST(HeroSkinTest, TheStoredIdChoosesTheTemplateAndItsHealth) {
  struct Case {
    int id;
    const char* name;
  };
  // Template names count from 1: id 0 is Soldier_01 and id 14 is Soldier_15.
  for (Case c : {Case{0, "Soldier_01"}, Case{6, "Soldier_07"}, Case{14, "Soldier_15"}}) {
    HeroTestWorld world(c.id);
    Hero* hero = world.SpawnHero();
    HeroSkin* skin = hero->GetObject().GetComponent<HeroSkinManager>()->ActiveSkin();
    ASSERT_NE(skin, nullptr) << c.name;
    EXPECT_EQ(skin->GetObject().Name(), c.name);
    EXPECT_EQ(skin->GetObject().Parent(), &hero->GetObject());
    float health = HeroSkinManager::GetPrefab(c.id).Get()->Health();
    EXPECT_EQ(hero->MaxHP(), health);
    EXPECT_EQ(hero->CurrentHP(), health);
  }
}

TEST(HeroSkinTest, EverySkinCarriesTheWeaponWithItsMuzzleAndShellsInItsHand) {
  for (int id = 0; id < HeroSkinManager::SkinCount(); ++id) {
    // A fresh world for each id, so the skin comes from the spawn and not from a swap.
    HeroTestWorld world(id);
    Hero* hero = world.SpawnHero();
    HeroSkin* skin = hero->GetObject().GetComponent<HeroSkinManager>()->ActiveSkin();
    ASSERT_NE(skin, nullptr) << id;
    tl::SceneObject* weapon = skin->Weapon();
    ASSERT_NE(weapon, nullptr) << id;
    EXPECT_EQ(weapon->Name(), "Weapon 3");
    EXPECT_EQ(weapon->Parent()->Name(), "Weapon Point");
    EXPECT_NE(weapon->FindChild("Muzzle"), nullptr);
    EXPECT_NE(weapon->FindChild("Shells"), nullptr);
  }
}

TEST(HeroSkinTest, FifteenTemplatesWhoseHealthRisesWithTheIndex) {
  HeroTestWorld world;
  ASSERT_EQ(HeroSkinManager::SkinCount(), 15);
  float previous = 0;
  for (int id = 0; id < HeroSkinManager::SkinCount(); ++id) {
    HeroSkin* skin = HeroSkinManager::GetPrefab(id).Get();
    ASSERT_NE(skin, nullptr) << id;
    EXPECT_GT(skin->Health(), previous) << id;
    previous = skin->Health();
  }
  // Valid ids run from 0 to 14; just outside on either side the reference is empty.
  EXPECT_TRUE(HeroSkinManager::GetPrefab(15).Empty());
  EXPECT_TRUE(HeroSkinManager::GetPrefab(-1).Empty());
}

TEST(HeroSkinTest, ASwapRemovesTheOldSkinAtTheEndOfTheFrameAndHealsFully) {
  HeroTestWorld world;
  Hero* hero = world.SpawnHero();
  auto* skins = hero->GetObject().GetComponent<HeroSkinManager>();
  world.ctx.Step();
  // A tl::Ref and not a raw pointer, because it turns false once the skin is destroyed, which is
  // checked after the next frame.
  tl::Ref<HeroSkin> old = skins->ActiveSkin();
  hero->ApplyDamage(40);
  std::vector<HeroSkin*> announced;
  tl::Connection c = skins->OnSkinChange.Subscribe([&](HeroSkin* s) { announced.push_back(s); });

  KeySave::SetInt(KeySave::selectedSkinId, 4);
  skins->UpdateSkin();
  HeroSkin* fresh = skins->ActiveSkin();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetObject().Name(), "Soldier_05");
  // Announced once, and with the new skin, not the old one.
  EXPECT_EQ(announced, std::vector<HeroSkin*>{fresh});
  EXPECT_EQ(hero->MaxHP(), fresh->Health());
  EXPECT_EQ(hero->CurrentHP(), fresh->Health()) << "a new skin heals fully";
  EXPECT_TRUE(old) << "the old one is still there in this frame";
  EXPECT_EQ(SkinsUnder(*hero).size(), 2u);

  world.ctx.Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(SkinsUnder(*hero), std::vector<HeroSkin*>{fresh});
}

TEST(HeroSkinTest, APlaceholderSkinInTheHeroTemplateMakesWayForTheChosenOne) {
  HeroTestWorld world(2);
  tl::SceneObject* templ = tl::Resources::LoadTemplate("Prefabs/Hero/Hero");
  // Put under the template before SpawnHero, so the hero arrives with a skin below him that the
  // stored id did not choose.
  tl::Instantiate(tl::TemplateRef("Prefabs/Soldiers/Soldier_09"), templ)->SetName("Placeholder");
  Hero* hero = world.SpawnHero();
  world.ctx.Step();
  std::vector<HeroSkin*> skins = SkinsUnder(*hero);
  ASSERT_EQ(skins.size(), 1u);
  EXPECT_EQ(skins[0]->GetObject().Name(), "Soldier_03");
  EXPECT_EQ(hero->MaxHP(), skins[0]->Health());
}

TEST(HeroSkinTest, AnIdWithoutTemplateLeavesTheHeroWithoutSkinAndSaysSo) {
  tl::LogCapture log;
  // 15 is one past the last skin id, so the spawn goes through with no skin, a logged line and a
  // maximum health of 0.
  HeroTestWorld world(15);
  Hero* hero = world.SpawnHero();
  EXPECT_EQ(hero->GetObject().GetComponent<HeroSkinManager>()->ActiveSkin(), nullptr);
  EXPECT_TRUE(log.Contains("No skin template for skin id 15"));
  EXPECT_EQ(hero->MaxHP(), 0);
}

}  // namespace
}  // namespace game::test
