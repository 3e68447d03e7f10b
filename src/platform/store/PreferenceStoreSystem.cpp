/*
 * Ties saving to app events: end of frame, pause and quit all call Flush(), which returns at once
 * when nothing has changed.
 */
#include "platform/store/PreferenceStoreSystem.h"

#include "platform/store/Prefs.h"

namespace tl {

PreferenceStoreSystem::PreferenceStoreSystem(std::unique_ptr<PreferenceStore> store)
    : store_(std::move(store)) {
  Prefs::SetCurrent(store_.get());
}

void PreferenceStoreSystem::EndOfFrame() { store_->Flush(); }

void PreferenceStoreSystem::AppPaused(bool paused) {
  if (paused) store_->Flush();
}

void PreferenceStoreSystem::AppQuits() { store_->Flush(); }

}  // namespace tl
