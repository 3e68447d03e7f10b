#pragma once
// The list of level templates in play order and the hero template, a data asset at the
// resources path "LevelManager". It loads on first use and again after the assets were
// unloaded.
#include <memory>
#include <vector>

#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"

namespace game {

class Hero;

class LevelManager {
 public:
  static constexpr const char* kResourcesPath = "LevelManager";

  // Null when the asset cannot be loaded (logged once per attempt).
  static std::shared_ptr<const LevelManager> Instance();
  static tl::TemplateOf<Hero> HeroPrefab();
  static int LevelCount();
  // The 0-based template; an empty reference when the index is out of range.
  static tl::TemplateRef GetPrefab(int levelId);
  // How many templates at the head of the list hold a level tutorial script.
  static int TeachingLevelCount();

  static void Describe(tl::Fields<LevelManager>& f);

 private:
  tl::TemplateOf<Hero> _heroPrefab;
  std::vector<tl::TemplateRef> _levels;

  static inline std::weak_ptr<const LevelManager> _instance;
};

}  // namespace game
