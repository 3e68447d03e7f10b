/*
 * Reads the layer table and keeps only its usable entries. Read and Parse call Register first,
 * because RecordJson refuses a type it cannot find. Describe lists the fields and attaches Check,
 * which reports and erases bad entries, so a false result can still come with a partly filled
 * table.
 */
#include "platform/data/LayerTable.h"

#include <charconv>

#include "platform/core/Layers.h"
#include "platform/data/RecordJson.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

// One past the last layer index, so "*" cannot be confused with a real layer.
static_assert(LayerTable::kEveryLayer == Layers::kCount);

int LayerNumber(const std::string& text) {
  int layer = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), layer);
  // The number must use up the whole text: "7" gives 7, while "7a", "" and "32" give -1.
  bool whole = ec == std::errc() && end == text.data() + text.size();
  return whole && layer >= 0 && layer < Layers::kCount ? layer : -1;
}

void Check(LayerTable& table, RecordCheck& check) {
  // Layers are filtered before the pairs, whose names are looked up among the layers left here.
  std::erase_if(table.layers, [&check](const auto& layer) {
    bool bad = LayerNumber(layer.first) < 0;
    if (bad) check.Error("layers." + layer.first, "expected a layer number 0-31 and a name");
    return bad;
  });
  // Counts erased pairs too, so a message gives the index from before this pass.
  size_t i = 0;
  std::erase_if(table.ignoredCollisions, [&](const auto& pair) {
    bool bad = table.LayerNamed(pair.first) < 0 || table.LayerNamed(pair.second) < 0;
    if (bad)
      check.Error("ignoredCollisions[" + std::to_string(i) + "]",
                  "expected a pair of known layer names (or \"*\"), got [\"" + pair.first +
                      "\", \"" + pair.second + "\"]");
    ++i;
    return bad;
  });
}

}  // namespace

int LayerTable::LayerNamed(const std::string& name) const {
  if (name == "*") return kEveryLayer;
  // The first entry with the name wins; a name not in this table is looked up in Layers.
  for (auto& [number, layerName] : layers)
    if (layerName == name) return LayerNumber(number);
  return Layers::NameToLayer(name);
}

void LayerTable::Describe(Fields<LayerTable>& f) {
  f.Field("layers", &LayerTable::layers).Keyed().Required();
  f.Field("ignoredCollisions", &LayerTable::ignoredCollisions);
  f.Check(tl::Check);
}

void LayerTable::Register() {
  static const bool registered = (Types::Record<LayerTable>("LayerTable"), true);
  (void)registered;
}

bool LayerTable::Read(const std::string& path, LayerTable& table, LoadReport& report) {
  Register();
  return RecordJson::ReadFile(path, table, report);
}

bool LayerTable::Parse(std::string_view text, const std::string& source, LayerTable& table,
                       LoadReport& report) {
  Register();
  return RecordJson::Read(text, table, report, source);
}

}  // namespace tl
