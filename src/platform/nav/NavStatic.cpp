/*
 * Registers the marker's surface kind and child option as named fields.
 */
#include "platform/nav/NavStatic.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void NavStatic::Describe(Fields<NavStatic>& f) {
  f.Field("surface", &NavStatic::surface_).Field("includeChildren", &NavStatic::includeChildren_);
}

}  // namespace tl
