#pragma once
// Parts of the game-state snapshot that the automation protocol answers with. Each section is
// a JSON text made by its owner (usually RecordJson::Write of a small record). Sections live
// while their connection does.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace tl {

class SnapshotSections {
 public:
  using Maker = std::function<std::string()>;
  [[nodiscard]] static Connection Add(std::string name, Maker make);
  struct Section {
    std::string name;
    std::string json;
  };
  static std::vector<Section> Collect();

 private:
  static Event<std::vector<Section>&>& Makers();
};

}  // namespace tl
