/*
 * Describes the build list's one field and reads the list from a JSON file, turning down a file
 * that leaves no scene.
 */
#include "platform/data/BuildList.h"

#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace tl {

void BuildList::Describe(Fields<BuildList>& f) {
  f.Field("scenes", &BuildList::scenes).Required().DropsBad();
  f.Check([](BuildList& list, RecordCheck& c) {
    if (c.Has("scenes") && list.scenes.empty()) c.Error("scenes", "expected a list of scene paths");
  });
}

void BuildList::Register() {
  // A static is initialised once, so later calls skip the registration.
  static const bool registered = (Types::Record<BuildList>("BuildList"), true);
  (void)registered;
}

bool BuildList::Read(const std::string& path, BuildList& list, LoadReport& report) {
  Register();
  return RecordJson::ReadFile(path, list, report) && !list.scenes.empty();
}

}  // namespace tl
