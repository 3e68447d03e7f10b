/*
 * Turns the record of a played level into JSON text. Describe ties each output key to a member,
 * and ToJson hands the whole record to the shared record writer, so neither holds any formatting
 * code of its own.
 */
#include "autoplay/LevelReport.h"

#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace game {

// Keys are plain strings apart from the member names: renaming a member leaves the output as it
// was, while changing a string changes what readers of the line must look for.
void LevelReport::Describe(tl::Fields<LevelReport>& f) {
  using R = LevelReport;
  f.Field("level", &R::level);
  f.Field("result", &R::result);
  f.Field("money", &R::money);
  f.Field("storedMoney", &R::storedMoney);
  f.Field("time", &R::time).Decimals(2);
  f.Field("kills", &R::kills);
  f.Field("railsBuilt", &R::railsBuilt);
  f.Field("railsNeeded", &R::railsNeeded);
  f.Field("heroLevel", &R::heroLevel);
  f.Field("perks", &R::perks).Keyed();
  f.Field("skin", &R::skin);
  f.Field("heroUpgradeLevel", &R::heroUpgradeLevel);
  f.Field("trainUpgradeLevel", &R::trainUpgradeLevel);
  f.Field("boardLevels", &R::boardLevels);
  f.Field("trainDistance", &R::trainDistance).Decimals(1);
  f.Field("trainFinish", &R::trainFinish).Decimals(1);
  f.Field("trainHealth", &R::trainHealth).Decimals(1);
  f.Field("winBy", &R::winBy);
  f.Field("heroHealth", &R::heroHealth).Decimals(1);
  f.Field("heroUpgradePrice", &R::heroUpgradePrice);
  f.Field("trainUpgradePrice", &R::trainUpgradePrice);
  f.Field("soldierPrice", &R::soldierPrice);
}

std::string LevelReport::ToJson() const { return tl::RecordJson::Write(*this); }

}  // namespace game
