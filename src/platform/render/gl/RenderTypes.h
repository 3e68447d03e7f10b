#pragma once
// The renderer's component types and asset loaders: mesh renderers, the directional light,
// materials from "Materials/<name>.json" and textures from "<name>.png" under Resources.
namespace tl {

void RegisterRenderTypes();

}  // namespace tl
