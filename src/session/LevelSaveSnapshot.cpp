/*
 * Reports on the stored level record, the saver and the save popup by reading them at the moment
 * of each write, and registers that report as a snapshot section.
 */
#include "session/LevelSaveSnapshot.h"

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "platform/store/Prefs.h"
#include "session/LevelSaver.h"
#include "ui/SavePopup.h"

namespace game {

void LevelSaveSnapshot::Describe(tl::Fields<LevelSaveSnapshot>& f) {
  f.Field("stored", &LevelSaveSnapshot::stored)
      .Field("setAside", &LevelSaveSnapshot::setAside)
      .Field("armed", &LevelSaveSnapshot::armed)
      .Field("popupShown", &LevelSaveSnapshot::popupShown)
      .Field("record", &LevelSaveSnapshot::record);
}

LevelSaveSnapshot LevelSaveSnapshot::Of(const LevelSaver& saver) {
  LevelSaveSnapshot s;
  std::string text = tl::Prefs::GetString(LevelSaver::KEYSAVE);
  std::string error;
  // Parse applies its full checks, so text that is present but refused counts as not stored, and
  // record keeps its defaults. The reason in error is not reported.
  s.stored = !text.empty() && LevelSaveData::Parse(text, s.record, error);
  s.setAside = tl::Prefs::HasKey(LevelSaver::kSetAsideKey);
  s.armed = saver.CanSaveGame();
  SavePopup* popup = SavePopup::Instance();
  s.popupShown = popup && popup->GetObject().ActiveInHierarchy();
  return s;
}

tl::Connection LevelSaveSnapshot::Add(const LevelSaver& saver) {
  // The Ref is tested at each write, so the section reads "null" once the saver is gone.
  tl::Ref<const LevelSaver> ref = &saver;
  return tl::SnapshotSections::Add(
      "save", [ref] { return ref ? tl::RecordJson::Write(Of(*ref)) : std::string("null"); });
}

}  // namespace game
