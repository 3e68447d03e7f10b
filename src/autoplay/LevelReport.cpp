#include "autoplay/LevelReport.h"

#include <fmt/format.h>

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
      "\"kills\":{},\"railsBuilt\":{},\"railsNeeded\":{},\"heroLevel\":{},\"perks\":{{{}}}}}",
      level, won ? "win" : "lose", money, storedMoney, time, kills, railsBuilt, railsNeeded,
      heroLevel, picks);
}

}  // namespace game
