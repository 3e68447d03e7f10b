/*
 * Plays the shared effects through static calls that look up the current instance and do nothing
 * while there is none. Flat sounds go to the AudioSource on the manager's own object, positional
 * ones to a temporary source made from a template, and run sounds to a source whose mixer group
 * carries the pitch. Each kind of run sound keeps its own PitchParam, so a run of money does not
 * advance the run of crystals.
 */
#include "platform/core/SceneObject.h"
#include "presentation/SoundsManager.h"

#include "game/GameSettings.h"
#include "platform/ui/Button.h"
#include "game/KeySave.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace game {
namespace {
constexpr float kRunGap = 3.0f;  // seconds after which a rising run starts again
constexpr float kAfterClip = 0.2f;
}  // namespace

void SoundsManager::Describe(tl::Fields<SoundsManager>& f) {
  f.Field("_3dSource", &SoundsManager::_3dSource)
      .Field("_pitchEffectSource", &SoundsManager::_pitchEffectSource)
      .Field("_btnClick", &SoundsManager::_btnClick)
      .Field("_btnPress", &SoundsManager::_btnPress)
      .Field("_panelOpen", &SoundsManager::_panelOpen)
      .Field("_upgradeEffect", &SoundsManager::_upgradeEffect)
      .Field("_takeMoneyEffect", &SoundsManager::_takeMoneyEffect)
      .Field("_takeCrystallEffect", &SoundsManager::_takeCrystallEffect)
      .Field("_healingEffect", &SoundsManager::_healingEffect)
      .Field("_buildRailsEffect", &SoundsManager::_buildRailsEffect)
      .Field("_trainBulletHit", &SoundsManager::_trainBulletHit);
}

void SoundsManager::OnCreate() {
  instance = this;
  _audioSource = GetObject().GetComponent<tl::AudioSource>();
  GameSettings::ApplySound();
  _anyPress = tl::Button::OnAnyPress().Subscribe(this, [] { PlayBtnPress(); });
}

void SoundsManager::WhenDestroyed() { _anyPress.Disconnect(); }

// The count goes up before the pitch is worked out, so a run starts at 0.95 + 0.05 = 1.00 and goes
// on with 1.05 and 1.10. A gap of exactly 3 seconds still continues the run. There is no upper
// limit: the 21st play gives 2.00.
float SoundsManager::NextPitch(PitchParam& param, float now) {
  if (now - param.LastPlayTime > kRunGap) param.PlayTimes = 0;
  param.LastPlayTime = now;
  param.PlayTimes += 1;
  return 0.95f + 0.05f * static_cast<float>(param.PlayTimes);
}

void SoundsManager::PlayAt(const Clip& clip, tl::Vec3 position) {
  if (!clip) return;
  tl::AudioSource* source = tl::Instantiate(_3dSource, &GetObject());
  if (!source) {
    tl::Log::Warning("SoundsManager: no 3D source template; a positional sound is skipped");
    return;
  }
  source->GetTransform().SetPosition(position);
  source->PlayOneShot(clip);
  // Playing time shrinks as pitch grows: a 1 second clip at pitch 2 is removed after 0.5 + 0.2 =
  // 0.7 seconds. A pitch of zero or less counts as 1, which avoids a division by zero and a
  // negative delay.
  float pitch = source->Pitch() > 0 ? source->Pitch() : 1.0f;
  tl::Destroy(&source->GetObject(), clip->Length() / pitch + kAfterClip);
}

void SoundsManager::PlayPitchEffect(const Clip& clip, PitchParam& param) {
  // The run advances before the source and clip are checked, so a play that cannot sound still
  // counts as a step.
  float pitch = NextPitch(param, static_cast<float>(tl::Time::Elapsed()));
  tl::AudioSource* source = _pitchEffectSource.Get();
  if (!source || !clip) return;
  // The pitch is set on the group before the clip starts; without a group the clip still plays,
  // only without the rise.
  if (tl::MixerGroup* group = source->Group()) group->SetFloat("Pitch", pitch);
  source->PlayOneShot(clip);
}

const SoundsManager::Clip* SoundsManager::RandomOf(const std::vector<Clip>& clips) {
  if (clips.empty()) return nullptr;
  // Relies on the integer Range leaving out its upper bound, as an index equal to the size would
  // be past the end.
  return &clips[static_cast<size_t>(tl::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundsManager::Play(const Clip& clip, tl::Vec3 position) {
  if (SoundsManager* m = instance.Get()) m->PlayAt(clip, position);
}

void SoundsManager::PlayTrainBulletHit(tl::Vec3 position) {
  if (SoundsManager* m = instance.Get())
    if (const Clip* clip = RandomOf(m->_trainBulletHit)) m->PlayAt(*clip, position);
}

void SoundsManager::Play(const Clip& clip, float volume) {
  if (SoundsManager* m = instance.Get())
    if (tl::AudioSource* s = m->_audioSource.Get()) s->PlayOneShot(clip, volume);
}

void SoundsManager::PlayBtnClick() {
  if (SoundsManager* m = instance.Get()) Play(m->_btnClick, 1.0f);
}

void SoundsManager::PlayBtnPress() {
  if (SoundsManager* m = instance.Get()) Play(m->_btnPress, 0.6f);
}

void SoundsManager::PlayPanelOpen() {
  if (SoundsManager* m = instance.Get()) Play(m->_panelOpen, 0.7f);
}

void SoundsManager::PlayHealingEffect() {
  if (SoundsManager* m = instance.Get()) Play(m->_healingEffect, 0.5f);
}

void SoundsManager::PlayUpgradeEffect() {
  if (SoundsManager* m = instance.Get()) m->PlayPitchEffect(m->_upgradeEffect, m->_upgradePitchParam);
}

void SoundsManager::PlayTakeMoney() {
  if (SoundsManager* m = instance.Get())
    m->PlayPitchEffect(m->_takeMoneyEffect, m->_takeMoneyPitchParam);
}

void SoundsManager::PlayTakeCrystall() {
  if (SoundsManager* m = instance.Get())
    m->PlayPitchEffect(m->_takeCrystallEffect, m->_takeCrystallPitchParam);
}

void SoundsManager::PlayBuildRails() {
  if (SoundsManager* m = instance.Get())
    if (const Clip* clip = RandomOf(m->_buildRailsEffect))
      m->PlayPitchEffect(*clip, m->_buildRailsPitchParam);
}

}  // namespace game
