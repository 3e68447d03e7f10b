#pragma once
// The game's shared sound effects. Pickup, upgrade and build sounds in quick succession rise in
// pitch step by step, so a run of coins sounds like a rising scale.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"

namespace tl {
class AudioSource;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class SoundsManager : public tl::Behaviour {
 public:
  using Clip = tl::AssetRef<tl::AudioClip>;

  struct PitchParam {
    float LastPlayTime = -1000;
    int PlayTimes = 0;
  };

  static inline tl::Ref<SoundsManager> instance;

  static void Play(const Clip& clip, tl::Vec3 position);
  static void PlayTrainBulletHit(tl::Vec3 position);
  static void PlayBtnClick();
  static void Play(const Clip& clip, float volume);
  static void PlayUpgradeEffect();
  static void PlayTakeMoney();
  static void PlayTakeCrystall();
  static void PlayBuildRails();
  static void PlayHealingEffect();
  // The interface's own sounds: a soft tick as any button is pressed, a swish as a panel opens.
  static void PlayBtnPress();
  static void PlayPanelOpen();

  void OnCreate() override;
  void WhenDestroyed() override;
  static void Describe(tl::Fields<SoundsManager>& f);

  // The pitch the next play of a run gets; exposed for tests.
  static float NextPitch(PitchParam& param, float now);

  tl::TemplateOf<tl::AudioSource> _3dSource;
  tl::Ref<tl::AudioSource> _pitchEffectSource;
  Clip _btnClick, _btnPress, _panelOpen, _upgradeEffect, _takeMoneyEffect, _takeCrystallEffect, _healingEffect;
  std::vector<Clip> _buildRailsEffect, _trainBulletHit;

 private:
  void PlayAt(const Clip& clip, tl::Vec3 position);
  void PlayPitchEffect(const Clip& clip, PitchParam& param);
  static const Clip* RandomOf(const std::vector<Clip>& clips);

  PitchParam _upgradePitchParam, _takeMoneyPitchParam, _takeCrystallPitchParam,
      _buildRailsPitchParam;
  tl::Ref<tl::AudioSource> _audioSource;
  tl::Connection _anyPress;
};

}  // namespace game
