/*
 * Checks the perks that the hero skins carry, first in the stored templates and then on a spawned
 * hero. The template test walks all skins in order and compares each with the one before, so a
 * perk that starts active must stay so on every higher skin. The spawned hero shows that such a
 * perk is already unlocked after the first frame, with no level counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fmt/core.h"
#include "hero/HeroSkinManager.h"
#include "hero/HeroTestWorld.h"
#include "perks/Perk.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace game::test {
namespace {

// Every skin must carry each of these exactly once. A perk type missing from this list is not
// counted.
const std::vector<std::string> kPerks = {"SplashBullets", "CrossShot",      "GrenadeThrow",
                                         "SpinningMace",  "IncreaseHealth", "RegenHealth",
                                         "RestoreHealth", "SpeedPerk",      "MagnetPerk"};

// Takes the name from the object's actual type, not from its scene object, so the two can be
// compared.
std::string TypeName(const Perk& perk) { return tl::Types::Of(perk)->name; }

// The skin template as stored: perks are not started, so Active() is the designer's flag.
std::vector<Perk*> PerksOfSkin(int id) {
  // Ids count from 0 and templates from 1 with two digits, so id 3 loads Soldier_04.
  tl::SceneObject* skin =
      tl::Resources::LoadTemplate(fmt::format("Prefabs/Soldiers/Soldier_{:02d}", id + 1));
  EXPECT_NE(skin, nullptr) << id;
  if (!skin) return {};
  tl::SceneObject* perks = skin->FindChild("Perks");
  EXPECT_NE(perks, nullptr) << "skin " << id << " nests the perks as \"Perks\"";
  return perks ? perks->GetComponentsInChildren<Perk>(true) : std::vector<Perk*>{};
}

TEST(SkinPerksTest, EverySkinCarriesEachPerkOnceAndHigherSkinsStartWithMore) {
  tl::test::GameTestContext ctx;
  std::set<std::string> previous;
  std::vector<size_t> activeCounts;
  for (int id = 0; id < HeroSkinManager::SkinCount(); ++id) {
    SCOPED_TRACE(fmt::format("skin {}", id));
    std::vector<std::string> carried;
    std::set<std::string> active;
    for (Perk* perk : PerksOfSkin(id)) {
      carried.push_back(TypeName(*perk));
      EXPECT_EQ(perk->GetObject().Name(), TypeName(*perk)) << "overrides reach perks by class name";
      if (perk->Active()) active.insert(TypeName(*perk));
    }
    for (const std::string& name : kPerks)
      EXPECT_EQ(std::count(carried.begin(), carried.end(), name), 1) << name;
    // Both ranges come from sets and are therefore sorted, as std::includes requires. The first
    // skin passes because previous is still empty.
    EXPECT_TRUE(std::includes(active.begin(), active.end(), previous.begin(), previous.end()));
    EXPECT_EQ(active.count("RegenHealth"), 0u) << "a start-active regeneration would never heal";
    activeCounts.push_back(active.size());
    previous = active;
  }
  // Stops the test on a wrong count, since the checks below read index 14.
  ASSERT_EQ(activeCounts.size(), 15u);
  EXPECT_EQ(activeCounts[0], 0u);
  EXPECT_GT(activeCounts[3], 0u);
  EXPECT_GT(activeCounts[14], activeCounts[3]) << "the last skin starts clearly stronger";
}

TEST(SkinPerksTest, AStartActivePerkOfTheSkinIsUnlockedBeforeTheFirstLevelUp) {
  HeroTestWorld world(3);
  Hero* hero = world.SpawnHero();
  ASSERT_NE(hero, nullptr);
  world.ctx.Step();
  std::vector<Perk*> perks = hero->GetObject().GetComponentsInChildren<Perk>(true);
  auto health = std::find_if(perks.begin(), perks.end(),
                             [](Perk* p) { return TypeName(*p) == "IncreaseHealth"; });
  // Must stop the test when the perk is not found, because the lines below dereference the
  // iterator.
  ASSERT_NE(health, perks.end());
  EXPECT_TRUE((*health)->Active());
  EXPECT_EQ((*health)->Level(), 0);
  // The activation has filled the queue with its one parameter, while Level stays 0 because
  // unlocking is not a raise.
  EXPECT_EQ((*health)->UpgradeableParams().size(), 1u);
  EXPECT_FLOAT_EQ(hero->MaxHP(), 160) << "the unlock effect does not run for a start-active perk";
}

}  // namespace
}  // namespace game::test
