/*
 * Registers two enums and the LevelReport record under fixed text names, so that LevelResult::Win,
 * for example, goes by "win".
 */
#include "autoplay/Register.h"

#include "autoplay/LevelReport.h"
#include "platform/data/Types.h"

namespace game {

void RegisterAutoplayTypes() {
  tl::Types::Enum<LevelResult>("LevelResult",
                               {{"lose", LevelResult::Lose}, {"win", LevelResult::Win}}, false);
  tl::Types::Enum<WinBy>("WinBy", {{"train", WinBy::Train}, {"waves", WinBy::Waves}}, false);
  tl::Types::Record<LevelReport>("LevelReport");
}

}  // namespace game
