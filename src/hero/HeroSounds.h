#pragma once
// The hero's own sound player, on a child of the hero with a flat (2D) source: his shots and
// the shells that fall after them, his footsteps, the cross shot, and the whistle of enemy
// bullets that pass close by.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Types.h"

namespace tl {
class AudioSource;
}

namespace game {

class EnemyBullet;
class EnemyBulletTrigger;
class Hero;

class HeroSounds : public tl::Behaviour {
 public:
  using Clip = tl::AssetRef<tl::AudioClip>;

  static constexpr float kShellsDelay = 0.6f;
  static constexpr float kShellsVolume = 0.2f;
  static constexpr float kStepVolume = 0.1f;

  static inline tl::Ref<HeroSounds> Instance;

  static void Describe(tl::Fields<HeroSounds>& f);
  void OnCreate() override;

  void PlayRandomClip(const std::vector<Clip>& clips, float volume);
  void Play(const Clip& clip, float volume);
  void PlayStep();
  // One cross-shot sound however many bullets the ring has.
  void PlayCrossShot(int bullets);

  // Every clip this player starts, with its volume (the bot's and the tests' ear).
  tl::Event<const Clip&, float> OnPlay;

 private:
  void HeroShooter_OnShot(int bullets);
  void EnemyBulletTrigger_OnBulletEnter(EnemyBullet& bullet);

  std::vector<Clip> _shots;
  std::vector<Clip> _shells;
  std::vector<Clip> _bulletPass;
  std::vector<Clip> _steps;
  Clip _crossShot;
  tl::Ref<tl::AudioSource> _audioSource;
  tl::Ref<Hero> _hero;
  tl::Ref<EnemyBulletTrigger> _enemyBulletTrigger;
  tl::Connection _shot;
  tl::Connection _bulletEnter;
};

}  // namespace game
