#pragma once
// The 32 object layers by number and name. Names come from the layer table in the settings.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tl {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  static void SetName(int layer, std::string name);
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }
  static constexpr uint32_t kEverything = 0xffffffffu;
};

}  // namespace tl
