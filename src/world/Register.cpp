/*
 * Registers the grid cell as a record and the two ground behaviours as components, under their
 * class names.
 */
#include "world/Register.h"

#include "platform/data/Types.h"
#include "world/ChunkCell.h"
#include "world/MapChunk.h"
#include "world/MapChunks.h"

namespace game {

void RegisterWorldTypes() {
  tl::Types::Record<ChunkCell>("ChunkCell");
  tl::Types::Component<MapChunk>("MapChunk");
  tl::Types::Component<MapChunks>("MapChunks");
}

}  // namespace game
