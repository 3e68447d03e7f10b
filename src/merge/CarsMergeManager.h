#pragma once
// The merge board of the menu: soldiers bought onto a grid of cells, two of one level merging
// into one of the next. The highest level ever reached stands on the main platform; its skin
// is the hero's. The cells live in the preference store as one comma-separated line of levels
// (-1 for an empty cell). The board is drawn by its own camera on the "Merge Renderer" layer.
#include <string>
#include <vector>

#include "game/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"

namespace tl {
class Camera;
class SceneObject;
}  // namespace tl

namespace game {

namespace CarsMerge {
class CarLevel;
class Item;
class Platform;
}  // namespace CarsMerge

class CarsMergeManager : public Singleton<CarsMergeManager> {
 public:
  using Clip = tl::AssetRef<tl::AudioClip>;

  static inline const std::string _sk_itemsSpawnCount = "merge_itemsSpawnCount";
  static inline const std::string _sk_itemsData = "merge_itemsData";
  // Levels beyond this cannot come from play (2^1000 purchases): a stored one is corrupt.
  static constexpr int kMaxLevel = 1000;
  static constexpr int kFirstCell = 4;

  static inline tl::Event<bool> OnItemBuyed;
  static inline tl::Event<> OnMainCarChanged;
  static inline tl::Event<> OnCarsMerge;

  static void Describe(tl::Fields<CarsMergeManager>& f);

  // Creates the board from "Prefabs/Merge Manager" the first time, else switches it on.
  static void Show();
  static void Hide();
  static int SpawnCarsCount();
  // The fill value after `purchases` purchases: its whole part is the next soldier's level.
  static float FillValue(int purchases);
  static int GetSkinId(int carId);
  // The cells of a stored line; every part that is not a level of 0..kMaxLevel or -1 becomes
  // an empty cell and is named in `problems`.
  static std::vector<int> ParseField(const std::string& line, int cells,
                                     std::vector<std::string>& problems);

  void OnCreate() override;
  void EveryFrame() override;
  void WhenDestroyed() override;

  int ItemPrice() const;
  void BuyItem(bool byAds);
  void Merge(int from, int to);
  void Swap(int from, int to);
  // The nearest cell closer than the length of the cell size, or -1.
  int GetPlatformId(tl::Vec3 position) const;
  float GetCarFillValue() const { return FillValue(SpawnCarsCount()); }
  std::vector<int> GetFreeCells() const;

  tl::Camera* Camera() const { return _camera.Get(); }
  const std::vector<int>& FieldData() const { return _fieldData; }
  std::vector<CarsMerge::Item*> ActiveCars() const;
  int HighestLevel() const { return _highestLevel; }
  CarsMerge::Item* MainCar() const { return _mainCar.Get(); }
  CarsMerge::Platform* PlatformAt(int id) const;
  int PlatformCount() const { return static_cast<int>(_platforms.size()); }
  // Where badge labels live: an overlay canvas of the board.
  tl::SceneObject* BadgeLayer() const { return _badgeLayer.Get(); }
  const Clip& ItemTouchSound() const { return _itemTouchSound; }
  const Clip& ItemDetouchSound() const { return _itemDetouchSound; }

  bool CanDragCar = true;

 private:
  void LoadField();
  CarsMerge::Item* SpawnItem(int cellId, int carId, bool scaleAnim);
  void SaveField() const;
  void RemoveCar(CarsMerge::Item* car);
  void ShowDropTarget();

  tl::Ref<tl::Camera> _camera;
  tl::Ref<CarsMerge::Platform> _mainPlatform;
  std::vector<tl::Ref<CarsMerge::Platform>> _platforms;
  tl::Vec2 _platformSize{1.6f, 1.6f};
  tl::TemplateOf<CarsMerge::CarLevel> _carLevel;
  tl::Ref<tl::SceneObject> _badgeLayer;
  Clip _mergeSound, _itemTouchSound, _itemDetouchSound;
  std::vector<int> _carPrices;
  std::vector<int> _fieldData;
  int _highestLevel = 0;
  std::vector<tl::Ref<CarsMerge::Item>> _activeCars;
  tl::Ref<CarsMerge::Item> _mainCar;
  bool _loaded = false;
};

}  // namespace game
