#pragma once
// What the fuzz targets share: the engine's and the game's types registered once, and a scratch
// assets folder into which each input is written as the file a public loader then reads. The
// targets go through the loaders the game uses, not through the parsers behind them, so they
// keep guarding whatever those parsers become.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl::fuzz {

// Registers every type and points the resources at a scratch folder; once per process.
void SetUpProject();
// Writes `data` as <scratch assets>/<relativePath> and returns the full path.
std::string WriteAsset(const std::string& relativePath, const uint8_t* data, size_t size);
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tl::fuzz
