/*
 * Runs the merge board on two parallel views of one grid: _fieldData holds a level or -1 per cell,
 * and the platforms hold the items standing there. OnCreate loads the stored line, spawns the
 * soldiers and only then lets SaveField write. Buying, merging and swapping must change both views
 * together and store the line again. New soldiers come from SpawnItem, where a negative cell means
 * the main platform, which is not part of the stored line.
 */
#include "merge/CarsMergeManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "game/Closer.h"
#include "game/Currency.h"
#include "game/KeySave.h"
#include "hero/HeroSkinManager.h"
#include "merge/CarLevel.h"
#include "merge/Item.h"
#include "merge/Platform.h"
#include "merge/Tutorial.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "presentation/SoundsManager.h"

namespace game {
namespace {

constexpr float kCellScale = 0.18f;
constexpr float kMainScale = 0.34f;
constexpr float kSoldierTurn = 135;  // degrees about up, so soldiers face the camera
constexpr tl::Vec3 kBadgeOffset{2, 0.6f, 2};
constexpr int kLevelSteps = 7;       // purchases to the first level step
constexpr float kLaterStep = 0.25f;  // of a level per purchase after it
constexpr int kCycledSkins = 5;

// A level, or -1 for empty; none for anything else.
std::optional<int> ParseCell(std::string_view token) {
  int value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The number must use up the whole token, so "3x", " 3" and an empty part are rejected.
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (value < -1 || value > CarsMergeManager::kMaxLevel) return std::nullopt;
  return value;
}

}  // namespace

void CarsMergeManager::Describe(tl::Fields<CarsMergeManager>& f) {
  f.Field("_camera", &CarsMergeManager::_camera)
      .Field("_mainPlatform", &CarsMergeManager::_mainPlatform)
      .Field("_platforms", &CarsMergeManager::_platforms)
      .Field("_platformSize", &CarsMergeManager::_platformSize)
      .Field("_carLevel", &CarsMergeManager::_carLevel)
      .Field("_badgeLayer", &CarsMergeManager::_badgeLayer)
      .Field("_mergeSound", &CarsMergeManager::_mergeSound)
      .Field("_itemTouchSound", &CarsMergeManager::_itemTouchSound)
      .Field("_itemDetouchSound", &CarsMergeManager::_itemDetouchSound)
      .Field("_carPrices", &CarsMergeManager::_carPrices);
}

void CarsMergeManager::Show() {
  // Hide only deactivates the board, so an existing one is switched back on with its soldiers in
  // place and nothing is loaded again.
  if (CarsMergeManager* board = Instance()) {
    board->GetObject().SetActive(true);
    return;
  }
  if (!tl::Instantiate(tl::TemplateRef("Prefabs/Merge Manager")))
    tl::Log::Error("Prefabs/Merge Manager does not load: no merge board");
}

void CarsMergeManager::Hide() {
  if (CarsMergeManager* board = Instance()) board->GetObject().SetActive(false);
}

int CarsMergeManager::SpawnCarsCount() { return KeySave::GetInt(_sk_itemsSpawnCount); }

// The first level takes 7 purchases and each later one 4: 3 purchases give about 0.43, 7 give 1
// and 11 give 2. A negative count is treated as 0.
float CarsMergeManager::FillValue(int purchases) {
  if (purchases < kLevelSteps) return static_cast<float>(std::max(purchases, 0)) / kLevelSteps;
  return static_cast<float>(purchases - kLevelSteps) * kLaterStep + 1;
}

// Levels past the last skin cycle through the final five. With 12 skins, level 11 uses skin 11,
// level 12 gives 12 % 5 + 7 = 9, and level 15 goes back to 7.
int CarsMergeManager::GetSkinId(int carId) {
  int skins = HeroSkinManager::SkinCount();
  if (carId < 0) return 0;
  if (carId < skins) return carId;
  return carId % kCycledSkins + skins - kCycledSkins;
}

// The result has exactly `cells` entries whatever the line holds. For 4 cells, "0,x,2" gives 0,
// -1, 2, -1 and two problems: the unreadable part and the wrong count.
std::vector<int> CarsMergeManager::ParseField(const std::string& line, int cells,
                                              std::vector<std::string>& problems) {
  std::vector<int> field(static_cast<size_t>(std::max(cells, 0)), -1);
  size_t start = 0;
  int index = 0;
  // The comparison includes the end of the line, so an empty part after a trailing comma still
  // counts as a cell.
  while (start <= line.size()) {
    size_t comma = std::min(line.find(',', start), line.size());
    std::string_view token(line.data() + start, comma - start);
    // Surplus parts are dropped but still counted, so the mismatch is reported below.
    if (index < cells) {
      if (std::optional<int> level = ParseCell(token))
        field[static_cast<size_t>(index)] = *level;
      else
        problems.push_back("cell " + std::to_string(index) + " holds \"" + std::string(token) +
                           "\", not a level; it is left empty");
    }
    ++index;
    start = comma + 1;
  }
  if (index != cells)
    problems.push_back("it holds " + std::to_string(index) + " cells, the board has " +
                       std::to_string(cells));
  return field;
}

void CarsMergeManager::OnCreate() {
  LoadField();
  // The record has no stored value of its own; it is rebuilt from the cells, starting from 0.
  for (int level : _fieldData) _highestLevel = std::max(_highestLevel, level);
  _mainCar = SpawnItem(-1, _highestLevel, false);
  for (int cell = 0; cell < static_cast<int>(_fieldData.size()); ++cell)
    if (_fieldData[static_cast<size_t>(cell)] >= 0)
      SpawnItem(cell, _fieldData[static_cast<size_t>(cell)], false);
  // Until this is set, the SaveField calls inside SpawnItem return at once. Loading therefore ends
  // in a single write, which also replaces unreadable cells in the stored line with -1.
  _loaded = true;
  SaveField();
}

void CarsMergeManager::LoadField() {
  int cells = static_cast<int>(_platforms.size());
  // _fieldData stays empty here, which makes SaveField return early and leaves the stored line as
  // it was.
  if (cells == 0) {
    tl::Log::Error("CarsMergeManager has no _platforms: the board stays empty");
    return;
  }
  std::string line = tl::Prefs::GetString(_sk_itemsData);
  // Nothing stored means a new board with one soldier of level 0 in cell 4, or in the last cell of
  // a smaller board: with 3 cells that is cell 2.
  if (line.empty()) {
    _fieldData.assign(static_cast<size_t>(cells), -1);
    _fieldData[static_cast<size_t>(std::min(kFirstCell, cells - 1))] = 0;
    return;
  }
  std::vector<std::string> problems;
  _fieldData = ParseField(line, cells, problems);
  for (const std::string& problem : problems)
    tl::Log::Error("Stored {} \"{}\": {}", _sk_itemsData, line, problem);
}

// Writes the format ParseField reads: levels 0, none and 2 become "0,-1,2".
void CarsMergeManager::SaveField() const {
  if (!_loaded || _fieldData.empty()) return;
  std::string line;
  for (size_t i = 0; i < _fieldData.size(); ++i)
    line += (i ? "," : "") + std::to_string(_fieldData[i]);
  tl::Prefs::SetString(_sk_itemsData, line);
}

// Null both for an id outside the board and for a cell whose platform reference is empty.
CarsMerge::Platform* CarsMergeManager::PlatformAt(int id) const {
  if (id < 0 || id >= static_cast<int>(_platforms.size())) return nullptr;
  return _platforms[static_cast<size_t>(id)].Get();
}

CarsMerge::Item* CarsMergeManager::SpawnItem(int cellId, int carId, bool scaleAnim) {
  bool main = cellId < 0;
  CarsMerge::Platform* place = main ? _mainPlatform.Get() : PlatformAt(cellId);
  // The level is recorded before anything can fail, so a missing platform or skin does not erase
  // the soldier from later saves.
  if (!main && cellId < static_cast<int>(_fieldData.size()))
    _fieldData[static_cast<size_t>(cellId)] = carId;
  if (!place) return nullptr;
  float factor = main ? kMainScale : kCellScale;
  tl::Quat turn = GetTransform().Rotation() * tl::Quat::Euler({0, kSoldierTurn, 0});
  tl::TemplateRef skin = HeroSkinManager::GetPrefab(GetSkinId(carId));
  tl::SceneObject* copy =
      skin.Empty() ? nullptr
                   : tl::Instantiate(skin, place->GetTransform().Position(), turn, &GetObject());
  if (!copy) {
    tl::Log::Error("No skin template for soldier level {}", carId);
    return nullptr;
  }
  tl::Transform& t = copy->GetTransform();
  if (CarsMerge::CarLevel* badge = tl::Instantiate(_carLevel, copy)) {
    tl::Transform& b = badge->GetTransform();
    // The main badge's offset is divided by the model's own scale, so this must run before the
    // scale is multiplied below. A model scale of 2 gives an offset of 1, 0.3, 1.
    b.SetLocalPosition(main ? kBadgeOffset / t.LocalScale().x : kBadgeOffset);
    // Levels count from 0 inside the board and from 1 on the badge.
    badge->UpdateLevel(carId + 1);
    b.SetRotation(GetTransform().Rotation() * b.LocalRotation());
  }
  // Multiplies the scale the template came with, so differences in size between skins are kept.
  t.SetLocalScale(t.LocalScale() * factor);
  auto* item = copy->AddComponent<CarsMerge::Item>();
  item->Initialize(carId, scaleAnim, main);
  place->SetCar(item);
  // The main soldier is for show: it stays out of the active cars and causes no save.
  if (main) return item;
  _activeCars.emplace_back(item);
  SaveField();
  return item;
}

// The price follows the number of purchases and stays at the last entry once the list runs out:
// with 3 prices, the sixth purchase uses index 2. An empty list makes soldiers free.
int CarsMergeManager::ItemPrice() const {
  if (_carPrices.empty()) return 0;
  int last = static_cast<int>(_carPrices.size()) - 1;
  return _carPrices[static_cast<size_t>(std::clamp(SpawnCarsCount(), 0, last))];
}

std::vector<int> CarsMergeManager::GetFreeCells() const {
  std::vector<int> free;
  for (size_t i = 0; i < _fieldData.size(); ++i)
    if (_fieldData[i] < 0) free.push_back(static_cast<int>(i));
  return free;
}

// Price and level come from the count before this purchase.
void CarsMergeManager::BuyItem(bool byAds) {
  int price = ItemPrice();
  if (!byAds && Currency::Money() < price) return;
  // A full board is turned away before any money is spent.
  std::vector<int> free = GetFreeCells();
  if (free.empty()) return;
  if (byAds) {
    tl::Log::Error("not enabled");
    return;
  }
  if (price > 0) Currency::SpendMoney(price);
  // The fraction is only progress towards the next level: after 9 purchases the value is 1.5 and
  // the soldier has level 1.
  int level = static_cast<int>(std::floor(GetCarFillValue()));
  int cell = free[static_cast<size_t>(tl::Random::Range(0, static_cast<int>(free.size())))];
  SpawnItem(cell, level, true);
  // Counted only after the spawn, because the price and the level above are read from this same
  // counter.
  KeySave::AddInt(_sk_itemsSpawnCount, 1);
  OnItemBuyed.Invoke(false);
}

// Drops the item from the active list and destroys its object. The cell's level and the platform's
// pointer are left to the caller, which Merge resets itself.
void CarsMergeManager::RemoveCar(CarsMerge::Item* car) {
  if (!car) return;
  std::erase_if(_activeCars, [car](const tl::Ref<CarsMerge::Item>& c) { return c.Get() == car; });
  tl::Destroy(&car->GetObject());
}

// The new level comes from the target cell alone, so the caller must make sure that both cells
// hold soldiers of the same level: two of level 2 become one of level 3 in `to`.
void CarsMergeManager::Merge(int from, int to) {
  CarsMerge::Platform* source = PlatformAt(from);
  CarsMerge::Platform* target = PlatformAt(to);
  if (!source || !target || from == to) return;
  // Emptied before SpawnItem runs, because the save inside it must already store the source as
  // empty.
  _fieldData[static_cast<size_t>(from)] = -1;
  int level = _fieldData[static_cast<size_t>(to)] + 1;
  RemoveCar(source->Car());
  RemoveCar(target->Car());
  // Only the source needs clearing; SpawnItem puts the new soldier on the target.
  source->SetCar(nullptr);
  SpawnItem(to, level, true);
  target->PlayEffect();
  OnCarsMerge.Invoke();
  int highest = _fieldData[static_cast<size_t>(to)];
  // Only a new record replaces the main soldier and changes the hero's skin. The skin id is stored
  // before the events fire, so a handler that reads it gets the new one.
  if (highest > _highestLevel) {
    _highestLevel = highest;
    if (_mainCar) tl::Destroy(&_mainCar->GetObject());
    _mainCar = SpawnItem(-1, _highestLevel, true);
    KeySave::SetInt(KeySave::selectedSkinId, GetSkinId(_highestLevel));
    HeroSkinManager::OnStoredSkinChanged.Invoke();
    OnMainCarChanged.Invoke();
  }
  SoundsManager::Play(_mergeSound, 1.0f);
}

// Also serves as a plain move: with no soldier on the target, b is null, the source cell becomes
// -1 and its platform is cleared.
void CarsMergeManager::Swap(int from, int to) {
  CarsMerge::Platform* source = PlatformAt(from);
  CarsMerge::Platform* target = PlatformAt(to);
  CarsMerge::Item* a = source ? source->Car() : nullptr;
  if (!a || !target || from == to) return;
  CarsMerge::Item* b = target->Car();
  _fieldData[static_cast<size_t>(from)] = b ? b->Id : -1;
  _fieldData[static_cast<size_t>(to)] = a->Id;
  // Only the dragged soldier's move carries the callback that allows dragging again. It looks the
  // board up when it runs instead of capturing this, so a board that is gone by then is not
  // touched.
  a->Swap(target->GetTransform().Position(), [] {
    if (CarsMergeManager* board = Instance()) board->CanDragCar = true;
  });
  if (b) b->Swap(source->GetTransform().Position(), {});
  source->SetCar(b);
  target->SetCar(a);
  SaveField();
}

int CarsMergeManager::GetPlatformId(tl::Vec3 position) const {
  std::vector<CarsMerge::Platform*> cells;
  for (const auto& p : _platforms) cells.push_back(p.Get());
  // With the default cell size of 1.6 by 1.6 the reach is about 2.26, so a point somewhat outside
  // the grid still finds a cell.
  CarsMerge::Platform* nearest = Closer::GetClosest(cells, position, _platformSize.Length());
  return nearest ? nearest->Id() : -1;
}

std::vector<CarsMerge::Item*> CarsMergeManager::ActiveCars() const {
  std::vector<CarsMerge::Item*> cars;
  // References that have become empty are left out, so the caller gets no null pointers.
  for (const auto& c : _activeCars)
    if (c) cars.push_back(c.Get());
  return cars;
}

void CarsMergeManager::EveryFrame() { ShowDropTarget(); }

// The cell under a dragged soldier lights up where a release would put it.
void CarsMergeManager::ShowDropTarget() {
  int source = -1, target = -1;
  for (const auto& p : _platforms)
    if (p && p->Dragging() && p->Car()) {
      source = p->Id();
      target = GetPlatformId(p->Car()->GetTransform().Position());
      // Until the tutorial is completed, only a cell holding the same level lights up, which
      // points the player to a merge. Afterwards empty cells and other levels light up too.
      if (target >= 0 && !CarsMerge::Tutorial::Completed() &&
          _fieldData[static_cast<size_t>(target)] != p->Car()->Id)
        target = -1;
    }
  // With nothing dragged, source and target are both -1 and the test fails for each cell, which
  // also clears the highlight left from the last drag. The soldier's own cell stays dark for the
  // same reason.
  for (const auto& p : _platforms)
    if (p) p->SetHighlight(p->Id() == target && target != source);
}

// A last write for cell changes that were not followed by a save, such as a spawn that failed
// halfway. It does nothing if loading never finished.
void CarsMergeManager::WhenDestroyed() { SaveField(); }

}  // namespace game
