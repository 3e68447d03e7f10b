/*
 * Keeps one process-wide table of layer names, built on first use, that lookups scan and masks are
 * made from.
 */
#include "platform/core/Layers.h"

namespace tl {
namespace {
// The built-in names; the settings' layer table adds the game's own.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // initially 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static because callers get a reference, even for an out-of-range layer.
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Unknown names add no bit; by the built-in names, "Water" and "UI" give 0x10 | 0x20 = 0x30.
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= Bit(l);
  return mask;
}

}  // namespace tl
