// An input as the stored record of a level in progress. A record the game accepts it writes
// back in a form it accepts again, unchanged: a saved level never turns unreadable.
#include <cstdlib>

#include "FuzzProject.h"
#include "session/LevelSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::fuzz::SetUpProject();
  game::LevelSaveData record, again;
  std::string error;
  if (!game::LevelSaveData::Parse(tl::fuzz::Text(data, size), record, error)) return 0;
  std::string written = record.ToJson();
  if (!game::LevelSaveData::Parse(written, again, error) || again.ToJson() != written) std::abort();
  return 0;
}
