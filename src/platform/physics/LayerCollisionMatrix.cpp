/*
 * Keeps one bit mask per layer and clears bits for the pairs a layer table lists. Load and Parse
 * both end in Apply, even when reading fails, so whatever reached the table still counts.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include "platform/data/LayerTable.h"

namespace tl {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

bool LayerCollisionMatrix::Load(const std::string& path, LoadReport& report) {
  LayerTable table;
  bool ok = LayerTable::Read(path, table, report);
  Apply(table);
  return ok;
}

bool LayerCollisionMatrix::Parse(std::string_view json, const std::string& source,
                                 LoadReport& report) {
  LayerTable table;
  bool ok = LayerTable::Parse(json, source, table, report);
  Apply(table);
  return ok;
}

void LayerCollisionMatrix::Apply(const LayerTable& table) {
  constexpr int kEvery = LayerTable::kEveryLayer;
  // This only clears bits, so a second table adds to the first. With kEvery and 3, each row loses
  // bit 3 and row 3 loses every layer's bit.
  for (auto& [first, second] : table.ignoredCollisions) {
    int a = table.LayerNamed(first), b = table.LayerNamed(second);
    for (int i = 0; i < Layers::kCount; ++i)
      for (int j = 0; j < Layers::kCount; ++j)
        if ((a == kEvery || a == i) && (b == kEvery || b == j)) SetCollides(i, j, false);
  }
}

// A layer out of range collides with nothing; the range check must come before the row is indexed.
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
