/*
 * Builds a row of entries from the perks found on the selected skin's prefab, without creating a
 * hero. Refresh throws away the old entries, adds one for each perk that passes its filters, lays
 * them out and then shows or hides the widget. It runs once at creation and again on each change
 * of the main car.
 */
#include "merge/PerksWidget.h"

#include "game/KeySave.h"
#include "hero/HeroSkin.h"
#include "hero/HeroSkinManager.h"
#include "merge/CarsMergeManager.h"
#include "merge/PerkPanel.h"
#include "perks/Perk.h"
#include "perks/SplashBullets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/ui/RectTransform.h"

namespace game::CarsMerge {

void PerksWidget::Describe(tl::Fields<PerksWidget>& f) {
  f.Field("_perkPrefab", &PerksWidget::_perkPrefab).Field("_spacing", &PerksWidget::_spacing);
}

// Subscribed for the widget's whole life, so it is current whenever it shows.
void PerksWidget::OnCreate() {
  _mainCarChanged = CarsMergeManager::OnMainCarChanged.Subscribe(this, [this] { Refresh(); });
  Refresh();
}

void PerksWidget::Refresh() {
  // An entry may already have been destroyed elsewhere, hence the check.
  for (auto& entry : _perks)
    if (entry) tl::Destroy(&entry->GetObject());
  _perks.clear();
  tl::TemplateOf<HeroSkin> skin =
      HeroSkinManager::GetPrefab(KeySave::GetInt(KeySave::selectedSkinId));
  tl::SceneObject* root = skin.Root();
  if (root)
    for (Perk* perk : root->GetComponentsInChildren<Perk>(true)) {
      if (!perk->Active()) continue;
      // Splash bullets that add no bullets get no entry.
      if (auto* splash = dynamic_cast<SplashBullets*>(perk); splash && splash->AddBullets() == 0)
        continue;
      if (PerkPanel* entry = tl::Instantiate(_perkPrefab, &GetObject())) {
        entry->Initialize(*perk);
        _perks.emplace_back(entry);
      }
    }
  LayOut();
  GetObject().SetActive(!_perks.empty());
}

// One row, centred on the widget.
void PerksWidget::LayOut() {
  // Three entries at a spacing of 160 land at -160, 0 and 160, two at -80 and 80. With none, the
  // loop doesn't run and middle goes unused.
  float middle = static_cast<float>(_perks.size() - 1) * 0.5f;
  for (size_t i = 0; i < _perks.size(); ++i)
    if (auto* rect = _perks[i]->GetObject().GetComponent<tl::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * _spacing, 0});
}

std::vector<PerkPanel*> PerksWidget::Entries() const {
  std::vector<PerkPanel*> out;
  for (const auto& e : _perks)
    if (e) out.push_back(e.Get());
  return out;
}

}  // namespace game::CarsMerge
