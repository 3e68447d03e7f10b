#include "platform/physics/LayerCollisionMatrix.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/JsonShape.h"
#include "platform/data/LoadReport.h"

namespace tl {
namespace {

using Json = nlohmann::json;

constexpr int kEveryLayer = Layers::kCount;

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

// Names come from the same file, so the matrix never depends on what was loaded first.
int LayerNamed(const Json& doc, const std::string& name) {
  if (name == "*") return kEveryLayer;
  if (doc.contains("layers") && doc["layers"].is_object())
    for (auto& [number, value] : doc["layers"].items())
      if (value.is_string() && value.get<std::string>() == name) return std::atoi(number.c_str());
  return Layers::NameToLayer(name);
}

}  // namespace

bool LayerCollisionMatrix::Load(const std::string& path, LoadReport& report) {
  std::ifstream in(path);
  if (!in) {
    report.Error({path, "", "", "", "cannot open the layer table"});
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, report);
}

bool LayerCollisionMatrix::Parse(std::string_view json, const std::string& source,
                                 LoadReport& report) {
  if (std::string problem = tl::json::CheckShape(json); !problem.empty()) {
    report.Error({source, "", "", "", "the layer table is " + problem});
    return false;
  }
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    report.Error({source, "", "", "", "the layer table is not a JSON object"});
    return false;
  }
  if (!doc.contains("ignoredCollisions")) return true;
  const Json& pairs = doc["ignoredCollisions"];
  if (!pairs.is_array()) {
    report.Error({source, "", "", "ignoredCollisions", "expected a list of layer name pairs"});
    return false;
  }
  bool ok = true;
  for (const Json& pair : pairs) {
    bool named = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
    int a = named ? LayerNamed(doc, pair[0].get<std::string>()) : -1;
    int b = named ? LayerNamed(doc, pair[1].get<std::string>()) : -1;
    if (a < 0 || b < 0) {
      report.Error({source, "", "", "ignoredCollisions",
                    "expected a pair of known layer names (or \"*\"), got " + pair.dump()});
      ok = false;
      continue;
    }
    for (int i = 0; i < Layers::kCount; ++i)
      for (int j = 0; j < Layers::kCount; ++j)
        if ((a == kEveryLayer || a == i) && (b == kEveryLayer || b == j)) SetCollides(i, j, false);
  }
  return ok;
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
  return ValidLayer(a) && ValidLayer(b) && (rows_[a] & Layers::Bit(b));
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  if (collides) {
    rows_[a] |= Layers::Bit(b);
    rows_[b] |= Layers::Bit(a);
  } else {
    rows_[a] &= ~Layers::Bit(b);
    rows_[b] &= ~Layers::Bit(a);
  }
}

}  // namespace tl
