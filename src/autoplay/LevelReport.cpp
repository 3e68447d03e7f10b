#include "autoplay/LevelReport.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace game {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string LevelReport::ToJson() const {
  std::string picks;
  for (const auto& [name, count] : perks)
    picks += fmt::format("{}{}:{}", picks.empty() ? "" : ",", Quoted(name), count);
  return fmt::format(
      "{{\"level\":{},\"result\":\"{}\",\"money\":{},\"storedMoney\":{},\"time\":{:.2f},"
      "\"kills\":{},\"railsBuilt\":{},\"railsNeeded\":{},\"heroLevel\":{},\"perks\":{{{}}},"
      "\"skin\":{},\"heroUpgradeLevel\":{},\"trainUpgradeLevel\":{},\"boardLevels\":[{}],"
      "\"trainDistance\":{:.1f},\"trainFinish\":{:.1f},\"trainHealth\":{:.1f},\"winBy\":{},"
      "\"heroHealth\":{:.1f},\"heroUpgradePrice\":{},\"trainUpgradePrice\":{},\"soldierPrice\":{}}}",
      level, won ? "win" : "lose", money, storedMoney, time, kills, railsBuilt, railsNeeded,
      heroLevel, picks, skin, heroUpgradeLevel, trainUpgradeLevel, fmt::join(boardLevels, ","),
      trainDistance, trainFinish, trainHealth,
      !won ? "null" : wonByTrain ? "\"train\"" : "\"waves\"", heroHealth, heroUpgradePrice,
      trainUpgradePrice, soldierPrice);
}

}  // namespace game
