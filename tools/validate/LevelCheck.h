#pragma once
// Lays every level of the level list out in a headless engine of its own, lets the navmesh bake
// and the railway sort its segments, and checks what a level designer can break: the track, the
// gaps, the train's finish, the drop point's every place, the rail pieces and the spawn ground.
#include <string>

namespace tl {
class LoadReport;
}

namespace validate {

// Adds one problem a fault, naming the level's file, the object and the field.
void CheckLevels(const std::string& assetsDir, tl::LoadReport& report);

}  // namespace validate
