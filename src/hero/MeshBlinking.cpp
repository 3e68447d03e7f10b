/*
 * Flashes a renderer's materials white by writing per-slot property overrides and leaving the
 * shared materials untouched. OnCreate captures the base values once, Blink runs the routine that
 * shows white, waits and writes those values back, and both steps go through Apply. The vectors
 * run parallel, one entry per material slot, and a slot without the colour property keeps an empty
 * block and is skipped.
 */
#include "hero/MeshBlinking.h"

#include "platform/core/SceneObject.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/Textures.h"

namespace game {
namespace {

constexpr const char* kMainTex = "_MainTex";
constexpr const char* kShadow = "_Shadow";

}  // namespace

void MeshBlinking::Describe(tl::Fields<MeshBlinking>& f) {
  f.Field("_changeParameter", &MeshBlinking::_changeParameter)
      .Field("_blinkTime", &MeshBlinking::_blinkTime)
      .Field("_disableTextures", &MeshBlinking::_disableTextures);
}

void MeshBlinking::OnCreate() {
  _renderer = GetObject().GetComponent<tl::MeshRenderer>();
  if (!_renderer) return;
  auto count = static_cast<size_t>(_renderer->MaterialCount());
  // Sized before the loop, so a slot skipped below still has a valid index; an empty optional is
  // what marks it as skipped.
  _propertyBlocks.assign(count, std::nullopt);
  _baseColors.assign(count, tl::Color::White());
  if (_disableTextures) {
    _baseShadows.assign(count, 0);
    _baseTextures.assign(count, nullptr);
    _whiteTexture = tl::Textures::White();
  }
  for (size_t i = 0; i < count; ++i) {
    const tl::Material* material = _renderer->GetMaterial(static_cast<int>(i));
    if (!material || !material->HasColor(_changeParameter)) continue;
    _propertyBlocks[i].emplace();
    _baseColors[i] = material->GetColor(_changeParameter);
    if (!_disableTextures) continue;
    _baseTextures[i] = material->GetTexture(kMainTex);
    _baseShadows[i] = material->GetFloat(kShadow);
  }
}

void MeshBlinking::Blink() {
  // The old routine must go first, or its pending ShowBase would cut the new flash short. The base
  // values come from the materials, so restarting in mid-flash cannot capture white as the base.
  StopBlink();
  _blinking = StartRoutine(Blinking());
}

void MeshBlinking::StopBlink() { StopRoutine(_blinking); }

tl::Routine MeshBlinking::Blinking() {
  ShowFlash();
  co_await tl::WaitSeconds(_blinkTime);
  ShowBase();
}

void MeshBlinking::ShowFlash() {
  for (size_t i = 0; i < _propertyBlocks.size(); ++i) {
    if (!_propertyBlocks[i]) continue;
    _propertyBlocks[i]->SetColor(_changeParameter, tl::Color::White());
    if (_disableTextures && _baseTextures[i]) {
      _propertyBlocks[i]->SetTexture(kMainTex, _whiteTexture);
      _propertyBlocks[i]->SetFloat(kShadow, 0);
    }
    Apply(i);
  }
}

// Returns to the base by overriding with the captured values, so the overrides stay on the slot
// after a flash.
void MeshBlinking::ShowBase() {
  for (size_t i = 0; i < _propertyBlocks.size(); ++i) {
    if (!_propertyBlocks[i]) continue;
    _propertyBlocks[i]->SetColor(_changeParameter, _baseColors[i]);
    if (_disableTextures && _baseTextures[i]) {
      _propertyBlocks[i]->SetTexture(kMainTex, _baseTextures[i]);
      _propertyBlocks[i]->SetFloat(kShadow, _baseShadows[i]);
    }
    Apply(i);
  }
}

// The block of this slot must be engaged, since it is dereferenced unchecked; both callers test it
// first.
void MeshBlinking::Apply(size_t material) {
  if (!_renderer) return;
  int slot = static_cast<int>(material);
  tl::MaterialProperties values;
  _renderer->GetPropertyOverrides(values, slot);
  for (const auto& entry : _propertyBlocks[material]->Entries())
    values.Set(entry.name, entry.value);
  _renderer->SetPropertyOverrides(values, slot);
}

}  // namespace game
