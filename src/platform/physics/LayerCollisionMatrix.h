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

class LayerCollisionMatrix {
 public:
  using Rows = std::array<uint32_t, Layers::kCount>;

  LayerCollisionMatrix() { rows_.fill(Layers::kEverything); }

  // Reads "ignoredCollisions" of a layer table file: pairs of layer names, "*" for every
  // layer. Problems go to `report`; what could be read is kept.
  bool Load(const std::string& path, LoadReport& report);
  bool Parse(std::string_view json, const std::string& source, LoadReport& report);

  bool Collides(int a, int b) const;
  // Symmetric: a pair either interacts or it does not.
  void SetCollides(int a, int b, bool collides);
  const Rows& AllRows() const { return rows_; }

 private:
  Rows rows_;
};

}  // namespace tl
