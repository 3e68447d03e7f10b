#pragma once
// Puts the preference store into the frame: changes reach the disk at the end of every frame,
// and at once when the app is paused or quits (the OS may kill it without another frame).
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/store/PreferenceStore.h"

namespace tl {

class PreferenceStoreSystem : public EngineSystem {
 public:
  // Owns the store and makes it the one Prefs uses; the store flushes and leaves Prefs when
  // the system is destroyed with it.
  explicit PreferenceStoreSystem(std::unique_ptr<PreferenceStore> store);

  PreferenceStore& Store() { return *store_; }

  void EndOfFrame() override;
  void AppPaused(bool paused) override;
  void AppQuits() override;

 private:
  std::unique_ptr<PreferenceStore> store_;
};

}  // namespace tl
