#pragma once
// The project's layer table (assets/Settings/layers.json): the names of the layers, and the
// pairs of layers that never collide. Read once through its field list, whoever needs it.
#include <string>
#include <utility>
#include <vector>

#include "platform/data/LoadReport.h"

namespace tl {

template <class T>
class Fields;

struct LayerTable {
  std::vector<std::pair<std::string, std::string>> layers;  // "number": "name"
  // Pairs of layer names, "*" for every layer. Names come from this same file first, so the
  // pairs never depend on what was loaded before.
  std::vector<std::pair<std::string, std::string>> ignoredCollisions;

  static constexpr int kEveryLayer = 32;
  // The layer `name` stands for, kEveryLayer for "*", -1 for none.
  int LayerNamed(const std::string& name) const;

  static void Describe(Fields<LayerTable>& fields);
  // Registers the record, once; the readers below call it too.
  static void Register();
  // False when the file has any problem; what reads well is kept, what does not is left out.
  static bool Read(const std::string& path, LayerTable& table, LoadReport& report);
  static bool Parse(std::string_view text, const std::string& source, LayerTable& table,
                    LoadReport& report);
};

}  // namespace tl
