/*
 * Gathers named JSON texts by raising one shared event with an empty list, to which each
 * subscriber appends its own section.
 */
#include "platform/data/SnapshotSections.h"

namespace tl {

Event<std::vector<SnapshotSections::Section>&>& SnapshotSections::Makers() {
  static Event<std::vector<Section>&> makers;
  return makers;
}

Connection SnapshotSections::Add(std::string name, Maker make) {
  return Makers().Subscribe([name = std::move(name), make = std::move(make)](
                                std::vector<Section>& out) { out.push_back({name, make()}); });
}

std::vector<SnapshotSections::Section> SnapshotSections::Collect() {
  std::vector<Section> out;
  // The makers run here, so the texts reflect the state at this call.
  Makers()(out);
  return out;
}

}  // namespace tl
