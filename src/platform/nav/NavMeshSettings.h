#pragma once
// How a navmesh is baked: the walking agent's size and the voxel grid that samples the level.
// Defaults suit soldiers of 0.5 m radius and 2 m height on open fields of a few hundred metres.

namespace tl {

template <class T>
class Fields;

enum class NavPartition {
  Watershed,  // best polygons, slowest
  Monotone,   // fastest, long thin polygons
  Layers,     // between the two; good for tiled meshes
};

struct NavMeshSettings {
  static void Describe(Fields<NavMeshSettings>& f);
  bool operator==(const NavMeshSettings&) const = default;

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;   // highest step walked over, metres
  float agentMaxSlope = 45.0f;  // steepest walkable ground, degrees

  // Horizontal voxel size, metres. Bake time grows with the square of 1 / cellSize; 0.3 bakes
  // a 200 m field in under 50 ms on two cores, and keeps agents 0.6 m (two cells) from walls.
  float cellSize = 0.3f;
  float cellHeight = 0.2f;  // vertical voxel size, metres
  int tileSize = 128;       // cells per tile side; tiles bake in parallel
  NavPartition partition = NavPartition::Layers;

  float regionMinSize = 8;     // cells; smaller islands are dropped
  float regionMergeSize = 20;  // cells; smaller regions merge into neighbours
  float edgeMaxLength = 12;    // metres; longer border edges are split
  float edgeMaxError = 1.3f;   // cells; how far a border may stray from the voxels
  int vertsPerPoly = 6;
  float detailSampleDistance = 6;  // cells, at least 1: how densely heights are sampled
  float detailSampleMaxError = 1;  // cell heights
};

}  // namespace tl
