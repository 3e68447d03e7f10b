#pragma once
// Which layers collide: triggers, touches and character moves only happen between layers
// that do. Every pair collides unless the layer table's "ignoredCollisions" lists it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Layers.h"

namespace tl {

class LoadReport;
struct LayerTable;

class LayerCollisionMatrix {
 public:
  using Rows = std::array<uint32_t, Layers::kCount>;

  LayerCollisionMatrix() { rows_.fill(Layers::kEverything); }

  // Reads the "ignoredCollisions" of a layer table file (LayerTable). Problems go to
  // `report`; the pairs that read well are applied.
  bool Load(const std::string& path, LoadReport& report);
  bool Parse(std::string_view json, const std::string& source, LoadReport& report);
  void Apply(const LayerTable& table);

  bool Collides(int a, int b) const;
  // Symmetric: a pair either interacts or it does not.
  void SetCollides(int a, int b, bool collides);
  const Rows& AllRows() const { return rows_; }

 private:
  Rows rows_;
};

}  // namespace tl
