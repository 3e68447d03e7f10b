/*
 * Fades a dead enemy's body. OnCreate hooks the enemy's OnDie, which starts Dissolve; that routine
 * waits, swaps the materials and then lowers one shared transparency value frame by frame. Without
 * an Enemy on the same object nothing is hooked up.
 */
#include "enemies/Discoloration.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/gl/MaterialProperties.h"
#include "platform/render/gl/MeshRenderer.h"

namespace game {

void Discoloration::Describe(tl::Fields<Discoloration>& f) {
  f.Field("_dissolveMaterial", &Discoloration::_dissolveMaterial);
}

void Discoloration::OnCreate() {
  Enemy* enemy = GetObject().GetComponent<Enemy>();
  if (!enemy) return;
  _enemyDie = enemy->OnDie.Subscribe(this, [this] { StartRoutine(Dissolve()); });
}

tl::Routine Discoloration::Dissolve() {
  co_await tl::WaitSeconds(kDelay);
  std::vector<tl::Ref<tl::MeshRenderer>> renderers = TakeOverRenderers();
  for (float t = 0; t < kDuration; t += tl::Time::DeltaTime()) {
    // Falls linearly from 1: at 0.25 of the 0.5 seconds the value is 0.5.
    WriteTransparency(renderers, 1 - t / kDuration);
    co_await tl::NextFrame{};
  }
  // The loop ends before writing an exact 0, so the last step is written here.
  WriteTransparency(renderers, 0);
}

std::vector<tl::Ref<tl::MeshRenderer>> Discoloration::TakeOverRenderers() {
  std::vector<tl::Ref<tl::MeshRenderer>> taken;
  for (tl::MeshRenderer* r : GetObject().GetComponentsInChildren<tl::MeshRenderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    // At least slot 0 is set, even on a renderer that reports no materials.
    for (int slot = 0; slot < std::max(r->MaterialCount(), 1); ++slot)
      r->SetMaterial(_dissolveMaterial.Shared(), slot);
    r->GetObject().SetLayer(kDissolveLayer);
    taken.emplace_back(r);
  }
  return taken;
}

void Discoloration::WriteTransparency(const std::vector<tl::Ref<tl::MeshRenderer>>& renderers,
                                      float value) {
  tl::MaterialProperties block;
  block.SetFloat("_Transparency", value);
  // The fade spans many frames, so a renderer that has gone in the meantime is skipped.
  for (const auto& r : renderers)
    if (tl::MeshRenderer* renderer = r.Get()) renderer->SetPropertyOverrides(block);
}

}  // namespace game
