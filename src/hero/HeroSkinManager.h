#pragma once
// Puts the chosen skin under the hero and swaps it when the stored skin changes. The skin id
// is the index into the list of skin templates under "Prefabs/Soldiers/".
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"

namespace game {

class HeroSkin;

class HeroSkinManager : public tl::Behaviour {
 public:
  static inline const std::array<std::string, 15> _skins = {
      "Soldier_01", "Soldier_02", "Soldier_03", "Soldier_04", "Soldier_05",
      "Soldier_06", "Soldier_07", "Soldier_08", "Soldier_09", "Soldier_10",
      "Soldier_11", "Soldier_12", "Soldier_13", "Soldier_14", "Soldier_15"};

  static int SkinCount() { return static_cast<int>(_skins.size()); }
  // The skin template of that id; an empty reference for an id outside the list.
  static tl::TemplateOf<HeroSkin> GetPrefab(int id);
  // Raised by whoever stores a new skin id (the merge board, on a new highest car).
  static inline tl::Event<> OnStoredSkinChanged;

  void OnCreate() override;

  HeroSkin* ActiveSkin() const { return _activeSkin.Get(); }
  // The old skin leaves at the end of the frame; the new one is in place at once.
  void UpdateSkin();

  // After every swap, with the new skin (null when the stored id has no template).
  tl::Event<HeroSkin*> OnSkinChange;

 private:
  tl::Ref<HeroSkin> _activeSkin;
  tl::Connection _storedSkinChanged;
};

}  // namespace game
