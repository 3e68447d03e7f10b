#pragma once
// A cell of the ground grid: whole steps along world X (x) and world Z (y).
namespace tl {
template <class T>
class Fields;
}

namespace game {

struct ChunkCell {
  int x = 0;
  int y = 0;

  static void Describe(tl::Fields<ChunkCell>& f);

  friend bool operator==(ChunkCell a, ChunkCell b) { return a.x == b.x && a.y == b.y; }
  friend ChunkCell operator+(ChunkCell a, ChunkCell b) { return {a.x + b.x, a.y + b.y}; }
  friend ChunkCell operator-(ChunkCell a, ChunkCell b) { return {a.x - b.x, a.y - b.y}; }
};

}  // namespace game
