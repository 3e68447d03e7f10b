#pragma once
// The record of a level in progress, stored as JSON under "levelSaveData": the hero, his
// experience and perks, the money of the level, and how far the wave has come. The rails and
// train members stay 0, meaning "not saved", until those systems fill them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

struct LevelSaveData {
  static void Describe(tl::Fields<LevelSaveData>& f);

  // The one way in from stored text: false, with `error` saying what is wrong in one line, for
  // text that is not such a record, names an unknown perk or holds values no level can reach.
  static bool Parse(std::string_view text, LevelSaveData& record, std::string& error);
  std::string ToJson() const;

  // Every member below is written in this order; records without the wave members (an older
  // form) load with the wave starting afresh.
  tl::Vec3 HeroPosition;
  int CurrentWave = 0;
  int PlaceRails = 0;
  float TrainHealth = 0;
  float TrainMaxDistance = 0;
  int HeroXP = 0;
  std::vector<std::string> PerkNames;
  std::vector<int> PerkLevels;
  int HeroHP = 0;
  int MoneyCollected = 0;
  // Enemies of the current wave spawned and killed, by kind (simple, strong, mini boss, boss);
  // empty when the wave's progress was not saved.
  std::vector<int> WaveSpawned;
  std::vector<int> WaveKilled;

 private:
  std::string Impossible() const;
  std::string ImpossiblePerks() const;
  std::string ImpossibleWave() const;
};

}  // namespace game
