/*
 * Lists a cell's two coordinates as the fields x and y.
 */
#include "world/ChunkCell.h"

#include "platform/data/Types.h"

namespace game {

void ChunkCell::Describe(tl::Fields<ChunkCell>& f) {
  f.Field("x", &ChunkCell::x).Field("y", &ChunkCell::y);
}

}  // namespace game
