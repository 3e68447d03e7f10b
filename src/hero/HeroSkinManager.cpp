#include "hero/HeroSkinManager.h"

#include "game/KeySave.h"
#include "hero/HeroSkin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace game {

tl::TemplateOf<HeroSkin> HeroSkinManager::GetPrefab(int id) {
  if (id < 0 || id >= SkinCount()) return tl::TemplateOf<HeroSkin>();
  return tl::TemplateOf<HeroSkin>("Prefabs/Soldiers/" + _skins[static_cast<size_t>(id)]);
}

void HeroSkinManager::OnCreate() {
  // A skin left in the hero template is only a placeholder for the designer's eye.
  if (HeroSkin* placeholder = GetObject().GetComponentInChildren<HeroSkin>(true))
    tl::Destroy(&placeholder->GetObject());
  // The new id is stored before it is announced, so UpdateSkin is the whole handler.
  _storedSkinChanged = OnStoredSkinChanged.Subscribe(this, [this] { UpdateSkin(); });
  UpdateSkin();
}

void HeroSkinManager::UpdateSkin() {
  if (_activeSkin) tl::Destroy(&_activeSkin->GetObject());
  int id = KeySave::GetInt(KeySave::selectedSkinId);
  tl::TemplateOf<HeroSkin> prefab = GetPrefab(id);
  HeroSkin* skin = prefab.Empty() ? nullptr : tl::Instantiate(prefab, &GetObject());
  if (!skin) tl::Log::Warning("No skin template for skin id {}", id);
  _activeSkin = skin;
  OnSkinChange.Invoke(skin);
}

}  // namespace game
