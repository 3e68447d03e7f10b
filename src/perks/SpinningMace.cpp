/*
 * Builds a container when the perk activates and fills it with maces; each frame the container
 * moves to the holder and turns, carrying the maces with it. AddMace sets a new mace's damage,
 * records it and respaces the ring, while a damage raise only rewrites the damage of maces already
 * there. Speed needs no subscription because EveryFrame reads it afresh.
 */
#include "perks/SpinningMace.h"

#include "perks/HeroMace.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"

namespace game {

void SpinningMace::Describe(tl::Fields<SpinningMace>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_prefab", &SpinningMace::_prefab)
      .Field("_height", &SpinningMace::_height)
      .Field("_radius", &SpinningMace::_radius)
      .Field("_speed", &SpinningMace::_speed)
      .Field("_damage", &SpinningMace::_damage)
      .Field("_count", &SpinningMace::_count)
      .Field("_addDamage", &SpinningMace::_addDamage)
      .Field("_addSpeed", &SpinningMace::_addSpeed)
      .Field("_addMace", &SpinningMace::_addMace);
}

void SpinningMace::OnStart() {
  if (!StartPerk()) return;
  Keep(_addMace.OnLevelAdd.Subscribe(this, [this] { AddMace(); }));
  Keep(_addDamage.OnLevelAdd.Subscribe(this, [this] { RefreshDamage(); }));
}

void SpinningMace::Activate() {
  Perk::Activate();
  // The container must exist before the loop, since AddMace returns at once without one.
  _container = tl::SceneObject::Create("Mace container");
  for (int i = 0; i < _count; ++i) AddMace();
}

// They turn before the level begins too; after the hero's death they stop where they are.
void SpinningMace::EveryFrame() {
  if (!Active() || !_container) return;
  tl::Transform& t = _container->GetTransform();
  t.SetPosition(GetTransform().Position());
  t.Rotate({0, tl::Time::DeltaTime() * (_speed + _addSpeed.TotalValue()), 0});
}

void SpinningMace::WhenDestroyed() {
  // The container is a separate object, so it would outlive the perk if it were not destroyed
  // here.
  if (_container) tl::Destroy(_container.Get());
}

void SpinningMace::AddMace() {
  if (!_container) return;
  HeroMace* mace = tl::Instantiate(_prefab, _container.Get());
  if (!mace) return;
  mace->SetDamage(MaceDamage());
  _maces.emplace_back(mace);
  // Every mace is placed again, not just the new one: going from two to three changes the step
  // from 180 to 120 degrees.
  LayOut();
}

// Evenly round the circle, the first one ahead of the holder.
void SpinningMace::LayOut() {
  // The size is at least one here, because the only caller has just added a mace.
  float step = 360.0f / static_cast<float>(_maces.size());
  for (size_t i = 0; i < _maces.size(); ++i) {
    HeroMace* mace = _maces[i].Get();
    // A mace that is gone keeps its index, so its place stays empty.
    if (!mace) continue;
    tl::Vec3 out =
        tl::Quat::AngleAxis(step * static_cast<float>(i), tl::Vec3::Up()) * tl::Vec3::Forward();
    mace->GetTransform().SetLocalPosition(out * _radius + tl::Vec3::Up() * _height);
  }
}

void SpinningMace::RefreshDamage() {
  for (const tl::Ref<HeroMace>& mace : _maces)
    if (mace) mace->SetDamage(MaceDamage());
}

}  // namespace game
