/*
 * Turns the level record into JSON and back, refusing values that no level in play could have.
 * Parse reads into a local record, runs the Impossible checks on it and only then moves it out, so
 * the caller's record is untouched on failure. The checks go from single members to the perks and
 * then the wave, and stop at the first complaint. Each returns one line of text, or an empty
 * string when it has none.
 */
#include "session/LevelSaveData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "perks/HeroExperience.h"
#include "platform/data/LoadReport.h"
#include "platform/data/RecordJson.h"
#include "waves/EnemyType.h"

namespace game {
namespace {

// Counts the kinds by the last one, so Boss must stay last and the values must run from 0 without
// gaps. The 4 in ImpossibleWave's message is written by hand and has to change along with this.
constexpr size_t kEnemyKinds = static_cast<size_t>(EnemyType::Boss) + 1;

bool Finite(tl::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The comparison alone would turn away NaN but let positive infinity through.
bool NonNegative(float v) { return std::isfinite(v) && v >= 0; }

}  // namespace

void LevelSaveData::Describe(tl::Fields<LevelSaveData>& f) {
  f.Field("HeroPosition", &LevelSaveData::HeroPosition)
      .Field("CurrentWave", &LevelSaveData::CurrentWave)
      .Field("PlaceRails", &LevelSaveData::PlaceRails)
      .Field("TrainHealth", &LevelSaveData::TrainHealth)
      .Field("TrainMaxDistance", &LevelSaveData::TrainMaxDistance)
      .Field("HeroXP", &LevelSaveData::HeroXP)
      .Field("PerkNames", &LevelSaveData::PerkNames)
      .Field("PerkLevels", &LevelSaveData::PerkLevels)
      .Field("HeroHP", &LevelSaveData::HeroHP)
      .Field("MoneyCollected", &LevelSaveData::MoneyCollected)
      .Field("WaveSpawned", &LevelSaveData::WaveSpawned)
      .Field("WaveKilled", &LevelSaveData::WaveKilled);
}

bool LevelSaveData::Parse(std::string_view text, LevelSaveData& record, std::string& error) {
  LevelSaveData read;
  tl::LoadReport report = tl::LoadReport::Quiet();
  if (!tl::RecordJson::Read(text, read, report, "level save")) {
    // Only the first problem is passed on, to keep the error to one line; the fixed text serves
    // when the reader fails without naming any.
    error = report.Problems().empty() ? "not a level save record"
                                      : report.Problems().front().ToString();
    return false;
  }
  // Also clears whatever the caller had in error, so it is empty on success.
  error = read.Impossible();
  if (!error.empty()) return false;
  record = std::move(read);
  return true;
}

std::string LevelSaveData::ToJson() const { return tl::RecordJson::Write(*this); }

// A saved level is one the hero was still alive in, so no member is negative and his health is
// above 0.
std::string LevelSaveData::Impossible() const {
  if (!Finite(HeroPosition)) return "HeroPosition is not a finite point";
  if (HeroHP <= 0) return "HeroHP " + std::to_string(HeroHP) + " is not above 0";
  if (HeroXP < 0 || MoneyCollected < 0 || CurrentWave < 0 || PlaceRails < 0)
    return "HeroXP, MoneyCollected, CurrentWave and PlaceRails must not be negative";
  if (!NonNegative(TrainHealth) || !NonNegative(TrainMaxDistance))
    return "TrainHealth and TrainMaxDistance must be finite and not negative";
  std::string perks = ImpossiblePerks();
  // The wave is checked only when the perks raised no complaint.
  return perks.empty() ? ImpossibleWave() : perks;
}

std::string LevelSaveData::ImpossiblePerks() const {
  // Must come first: the loop below uses one index for both lists.
  if (PerkNames.size() != PerkLevels.size())
    return "PerkNames and PerkLevels differ in length (" + std::to_string(PerkNames.size()) +
           " and " + std::to_string(PerkLevels.size()) + ")";
  std::set<std::string> seen;
  for (size_t i = 0; i < PerkNames.size(); ++i) {
    const std::string& name = PerkNames[i];
    if (!HeroExperience::IsPerkClass(name)) return "PerkNames names an unknown perk '" + name + "'";
    if (!seen.insert(name).second) return "PerkNames holds '" + name + "' twice";
    if (PerkLevels[i] <= 0)
      return "PerkLevels gives '" + name + "' " + std::to_string(PerkLevels[i]) + " picks";
  }
  return {};
}

std::string LevelSaveData::ImpossibleWave() const {
  // Both lists empty means the wave was not saved, which is allowed. If just one is empty, the
  // size check below refuses the record.
  if (WaveSpawned.empty() && WaveKilled.empty()) return {};
  if (WaveSpawned.size() != kEnemyKinds || WaveKilled.size() != kEnemyKinds)
    return "WaveSpawned and WaveKilled must hold one count per enemy kind (4)";
  // With 5 spawned, 0 to 5 killed pass and 6 fails. A negative spawned count fails too, as no
  // killed count can be both at least 0 and at most that.
  for (size_t k = 0; k < kEnemyKinds; ++k)
    if (WaveKilled[k] < 0 || WaveKilled[k] > WaveSpawned[k])
      return "WaveKilled[" + std::to_string(k) + "] is not between 0 and WaveSpawned";
  return {};
}

}  // namespace game
