/*
 * Stops the game and offers perks as cards, one choice at a time. Open draws random perks and
 * OpenSpecificPerk offers a single one; both end in Show, which fills the cards, fits the window,
 * centres the cards and starts the pop. A request made while the panel is open is counted in
 * _owedChoices and served later by OpenOwedChoice. Close hides the panel and sets the time scale
 * back to 1.
 */
#include "ui/UpgradePanel.h"

#include <algorithm>
#include <string>

#include "perks/ExperienceSnapshot.h"
#include "perks/HeroExperience.h"
#include "perks/Perk.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/SoundsManager.h"
#include "ui/PerkPanel.h"

namespace game {
namespace {

// Real seconds: the game is paused while the cards show.
constexpr float kFadeTime = 0.18f;
constexpr float kPanelPopTime = 0.32f;
constexpr float kPopStagger = 0.06f;
constexpr float kPopFromScale = 0.6f;

// Builds the path from the root down, as in "Canvas/Window/Card".
std::string PathOf(const tl::SceneObject& object) {
  std::string path = object.Name();
  for (const tl::SceneObject* p = object.Parent(); p; p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

}  // namespace

void UpgradePanel::Describe(tl::Fields<UpgradePanel>& f) {
  f.Field("_perks", &UpgradePanel::_perks)
      .Field("_fade", &UpgradePanel::_fade)
      .Field("_window", &UpgradePanel::_window)
      .Field("_topMargin", &UpgradePanel::_topMargin);
}

void UpgradePanel::Open() {
  if (IsOpen()) {
    ++_owedChoices;
    return;
  }
  HeroExperience* xp = HeroExperience::Instance();
  Show(xp ? xp->GetRandomPerks() : std::vector<Perk*>{});
}

// While the panel is open the given perk is not kept: the request becomes an ordinary owed choice,
// with perks drawn when it is served.
void UpgradePanel::OpenSpecificPerk(Perk* perk) {
  if (!perk || IsOpen()) {
    Open();
    return;
  }
  Show({perk});
}

// Nothing to offer means nothing to wait for: the game goes on and owed choices lapse too.
void UpgradePanel::Show(const std::vector<Perk*>& offer) {
  tl::Time::SetTimeScale(0);
  GetObject().SetActive(true);
  if (offer.empty()) {
    _owedChoices = 0;
    Close();
    return;
  }
  // Cards beyond the offer are switched off, and perks beyond the number of cards are dropped.
  for (size_t i = 0; i < _perks.size(); ++i) {
    PerkPanel* card = _perks[i].Get();
    if (!card) continue;
    card->GetObject().SetActive(i < offer.size());
    if (i < offer.size()) card->SetPerk(offer[i]);
  }
  Fit();
  Arrange(offer.size());
  // Comes after the cards are switched on or off, since it animates those that ShownCards finds
  // active.
  Pop();
  SoundsManager::PlayPanelOpen();
}

void UpgradePanel::Fit() {
  auto* rect = GetObject().GetComponent<tl::RectTransform>();
  if (!_window || !rect) return;
  float room = std::max(rect->Size().y - _topMargin, 1.0f);
  float height = std::max(_window->Size().y, 1.0f);
  // With 1600 units of room a window 2000 high shrinks to 0.8, while one 1200 high keeps its size.
  float scale = std::min(1.0f, room / height);
  _window->GetTransform().SetLocalScale({scale, scale, 1});
  _window->SetAnchoredPosition({0, room / 2});
}

void UpgradePanel::Arrange(size_t shown) {
  std::vector<tl::RectTransform*> rects;
  // Empty cards keep a null entry, so the indexes match _perks and _cardPlaces.
  for (const tl::Ref<PerkPanel>& card : _perks)
    rects.push_back(card ? card->GetObject().GetComponent<tl::RectTransform>() : nullptr);
  // Read once, before the first shift; reading the places again later would add one shift to
  // another.
  if (_cardPlaces.empty())
    for (tl::RectTransform* rect : rects)
      _cardPlaces.push_back(rect ? rect->AnchoredPosition() : tl::Vec2{});
  size_t count = std::min(shown, rects.size());
  if (count == 0) return;
  tl::Vec2 all, first;
  for (size_t i = 0; i < rects.size(); ++i) all += _cardPlaces[i];
  for (size_t i = 0; i < count; ++i) first += _cardPlaces[i];
  // Moves the middle of the shown cards to the middle of all. With places at x -300, 0 and 300 and
  // two cards shown, the shift is 0 - (-150) = 150, which puts them at -150 and 150.
  tl::Vec2 shift =
      all * (1.0f / static_cast<float>(rects.size())) - first * (1.0f / static_cast<float>(count));
  for (size_t i = 0; i < count; ++i)
    if (rects[i]) rects[i]->SetAnchoredPosition(_cardPlaces[i] + shift);
}

void UpgradePanel::Pop() {
  // Tweens left from an earlier pop would drive the same fade and cards as the new ones.
  for (tl::Tween& t : _popTweens) t.Kill(true);
  _popTweens.clear();
  if (_fade) {
    _fade->alpha = 0;
    _popTweens.push_back(
        tl::Tweens::Fade(*_fade, 1.0f, kFadeTime).SetUpdate(tl::TweenUpdate::RealTime));
  }
  float delay = 0;
  for (PerkPanel* card : ShownCards()) {
    tl::Transform& t = card->GetObject().GetTransform();
    t.SetLocalScale({kPopFromScale, kPopFromScale, 1});
    _popTweens.push_back(tl::Tweens::Scale(t, 1.0f, kPanelPopTime)
                             .SetEase(tl::Ease::OutBack)
                             .SetDelay(delay)
                             .SetUpdate(tl::TweenUpdate::RealTime));
    // The third card starts 0.12 seconds after the first.
    delay += kPopStagger;
  }
}

void UpgradePanel::Close() {
  for (tl::Tween& t : _popTweens) t.Kill(true);
  _popTweens.clear();
  GetObject().SetActive(false);
  tl::Time::SetTimeScale(1);
}

void UpgradePanel::OpenOwedChoice() {
  if (_owedChoices <= 0 || IsOpen()) return;
  // Taken off before Open, because an empty offer resets the count to 0 and a later decrement
  // would leave it at -1.
  --_owedChoices;
  Open();
}

bool UpgradePanel::IsOpen() const { return GetObject().ActiveSelf(); }

std::vector<PerkPanel*> UpgradePanel::ShownCards() const {
  std::vector<PerkPanel*> shown;
  if (!IsOpen()) return shown;
  for (const tl::Ref<PerkPanel>& card : _perks)
    if (card && card->GetObject().ActiveSelf()) shown.push_back(card.Get());
  return shown;
}

void UpgradePanel::OpenChoice(Perk* only) {
  if (UpgradePanel* panel = Instance()) panel->OpenSpecificPerk(only);
}

std::vector<PerkCardSnapshot> UpgradePanel::CardSnapshots() {
  std::vector<PerkCardSnapshot> cards;
  UpgradePanel* panel = Instance();
  if (!panel) return cards;
  for (PerkPanel* card : panel->ShownCards()) {
    Perk* perk = card->ShownPerk();
    cards.push_back({perk ? HeroExperience::PerkName(*perk) : "", card->LevelLabel(),
                     PathOf(card->GetObject())});
  }
  return cards;
}

}  // namespace game
