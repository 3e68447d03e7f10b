/*
 * Turns the hero's shots and the enemy bullets that enter his trigger into sounds. Both events are
 * subscribed on creation, while steps and cross shots are requested by calls from outside.
 * Whatever the cause, the clip ends up in Play, which starts it and raises OnPlay; lists of clips
 * go through a random pick first.
 */
#include "hero/HeroSounds.h"

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyBulletTrigger.h"
#include "hero/Hero.h"
#include "hero/HeroShooter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tweens.h"

namespace game {

void HeroSounds::Describe(tl::Fields<HeroSounds>& f) {
  f.Field("_shots", &HeroSounds::_shots)
      .Field("_shells", &HeroSounds::_shells)
      .Field("_bulletPass", &HeroSounds::_bulletPass)
      .Field("_steps", &HeroSounds::_steps)
      .Field("_crossShot", &HeroSounds::_crossShot);
}

void HeroSounds::OnCreate() {
  Instance = this;
  tl::SceneObject& o = GetObject();
  _audioSource = o.GetComponent<tl::AudioSource>();
  _hero = o.GetComponentInParent<Hero>(true);
  if (HeroShooter* shooter = o.GetComponentInParent<HeroShooter>(true))
    _shot = shooter->OnShot.Subscribe(this, [this](int bullets) { HeroShooter_OnShot(bullets); });
  _enemyBulletTrigger = o.GetComponentInChildren<EnemyBulletTrigger>(true);
  if (_enemyBulletTrigger)
    _bulletEnter = _enemyBulletTrigger->OnBulletEnter.Subscribe(
        this, [this](EnemyBullet& bullet) { EnemyBulletTrigger_OnBulletEnter(bullet); });
}

void HeroSounds::PlayRandomClip(const std::vector<Clip>& clips, float volume) {
  if (clips.empty()) return;
  // The size serves as an exclusive bound: with 3 clips the index is 0, 1 or 2.
  Play(clips[static_cast<size_t>(tl::Random::Range(0, static_cast<int>(clips.size())))], volume);
}

void HeroSounds::Play(const Clip& clip, float volume) {
  if (!clip) return;
  if (_audioSource) _audioSource->PlayOneShot(clip, volume);
  // Raised even when there is no audio source, but not for an empty clip.
  OnPlay.Invoke(clip, volume);
}

void HeroSounds::PlayStep() { PlayRandomClip(_steps, kStepVolume); }

void HeroSounds::PlayCrossShot(int bullets) {
  (void)bullets;
  Play(_crossShot, 1);
}

void HeroSounds::HeroShooter_OnShot(int bullets) {
  (void)bullets;
  PlayRandomClip(_shots, 1);
  // Each shot starts its own delay, so in a burst with pauses shorter than 0.6 seconds several
  // shell sounds are pending at once.
  tl::Tweens::Delay(*this, kShellsDelay, [this] { PlayRandomClip(_shells, kShellsVolume); });
}

// The whistle comes when the bullet reaches the hero, timed on the physics clock it flies by.
void HeroSounds::EnemyBulletTrigger_OnBulletEnter(EnemyBullet& bullet) {
  float speed = bullet.Speed();
  // Keeps the division below from a zero or negative speed.
  if (speed <= 0) return;
  // A bullet 6 units away at speed 12 is heard after half a second.
  float delay =
      tl::Vec3::Distance(GetTransform().Position(), bullet.GetTransform().Position()) / speed;
  // The bullet may be gone before the delay ends, so a reference is captured and tested then; a
  // vanished bullet makes no whistle.
  tl::Ref<EnemyBullet> passing = &bullet;
  tl::Tweens::Delay(*this, delay, [this, passing] {
    if (passing) PlayRandomClip(_bulletPass, 1);
  }).SetUpdate(tl::TweenUpdate::PhysicsStep);
}

}  // namespace game
