#pragma once
// Marks an object's colliders as level geometry the navmesh is baked from: ground to walk on
// or obstacles that leave holes. Colliders of children count too unless a child has a marker
// of its own. Triggers never count.
#include "platform/core/Component.h"
#include "platform/nav/NavGeometry.h"

namespace tl {

template <class T>
class Fields;

class NavStatic : public Component {
 public:
  static void Describe(Fields<NavStatic>& f);

  NavSurface Surface() const { return surface_; }
  void SetSurface(NavSurface surface) { surface_ = surface; }
  bool IncludeChildren() const { return includeChildren_; }
  void SetIncludeChildren(bool include) { includeChildren_ = include; }

 private:
  NavSurface surface_ = NavSurface::Obstacle;
  bool includeChildren_ = true;
};

}  // namespace tl
