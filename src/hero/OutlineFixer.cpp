/*
 * Zeroes the named outline property through the renderer's overrides, and does nothing on an
 * object without a mesh renderer.
 */
#include "hero/OutlineFixer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/gl/MeshRenderer.h"

namespace game {

void OutlineFixer::Describe(tl::Fields<OutlineFixer>& f) {
  f.Field("_outlineName", &OutlineFixer::_outlineName)
      .Method("DisableOutline", &OutlineFixer::DisableOutline);
}

void OutlineFixer::DisableOutline() {
  tl::MeshRenderer* renderer = GetObject().GetComponent<tl::MeshRenderer>();
  if (!renderer) return;
  tl::MaterialProperties values;
  // The current overrides are read first, so the set written back still carries them.
  renderer->GetPropertyOverrides(values);
  values.SetFloat(_outlineName, 0);
  renderer->SetPropertyOverrides(values);
}

}  // namespace game
