// Cost of one preference write as the game does it: a changed value, then the end-of-frame
// flush (temp file, fsync, backup link, rename, directory fsync). Wall time, since it is I/O.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace {

// A store filled like a player's: the game's keys plus a level save record of `saveBytes`.
void FillLikeAPlayer(tl::PreferenceStore& store, size_t saveBytes) {
  for (const char* key : {"level", "coins", "sounds", "selectedSkinId", "HeroUpgradeLevel",
                          "TrainManagerUpgradeLevel", "merge_itemsSpawnCount", "merge_tutorial",
                          "CrossShotUpgradeLevel", "GrenadeThrowUpgradeLevel",
                          "SpinningMaceUpgradeLevel", "SplashBulletsUpgradeLevel"})
    store.SetInt(key, 3);
  store.SetString("merge_itemsData", "3,2,2,1,-1,-1,-1,-1,-1,-1,-1,-1");
  if (saveBytes > 0) store.SetString("levelSaveData", std::string(saveBytes, 'x'));
  store.Flush();
}

void BM_PreferenceWrite(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tl-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  {
    tl::PreferenceStore store(std::filesystem::path(pattern) / "prefs.json");
    FillLikeAPlayer(store, static_cast<size_t>(state.range(0)));
    int coins = 0;
    for (auto _ : state) {
      store.SetInt("coins", ++coins);
      benchmark::DoNotOptimize(store.Flush());
    }
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PreferenceWrite)->Arg(0)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
