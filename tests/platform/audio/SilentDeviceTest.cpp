// Voices, one-shots, loops and the pool on the silent device, whose clock is the caller's.
#include <gtest/gtest.h>

#include "WaveCapture.h"
#include "platform/audio/AudioClipDesc.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/LogCapture.h"

namespace tl {
namespace {

// Each test starts with an open silent device of 32 voices. Sound time moves only through Run or
// Update, so the checks can sit close to a sound's end without depending on the machine's speed.
class SilentDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Open(32)); }
  bool Open(int voices) {
    // Closing first lets a test call Open again to get a pool of another size.
    device_.Close();
    AudioDeviceSettings s;
    s.output = AudioOutput::Silent;
    s.voiceCount = voices;
    return device_.Open(s) && device_.Output() == AudioOutput::Silent;
  }
  // Advances in frames of 1/60 s, like the headless pump.
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.45 s is 27 updates and 0.1 s is
    // 6.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) device_.Update(1.0f / 60);
  }

  AudioDevice device_;
  // The run times in the tests below are worked out from this 0.5 s length.
  std::shared_ptr<const AudioClip> clip_ = test::SineClip(440, 0.5f);
};

TEST_F(SilentDeviceTest, ClipPlaysForItsLengthOverThePitch) {
  // The expected time is 0.5 s divided by both pitches: the last case gives 0.5 / (2 x 2) = 0.125
  // s.
  struct Case {
    float pitch, groupPitch;
    float seconds;
  } cases[] = {{1, 1, 0.5f}, {2, 1, 0.25f}, {1, 0.5f, 1.0f}, {2, 2, 0.125f}};
  MixerGroup& group = device_.Group("Effects");
  for (const Case& c : cases) {
    auto emitter = device_.CreateEmitter();
    emitter->SetGroup(&group);
    group.SetFloat("Pitch", c.groupPitch);
    emitter->SetPitch(c.pitch);
    emitter->SetClip(clip_);
    emitter->Play();
    // Looks 0.05 s before the expected end and again 0.05 s after it, which brackets the end to
    // within a few frames.
    Run(c.seconds - 0.05f);
    EXPECT_TRUE(emitter->IsPlaying()) << "pitch " << c.pitch << " x " << c.groupPitch;
    Run(0.1f);
    EXPECT_FALSE(emitter->IsPlaying()) << "pitch " << c.pitch << " x " << c.groupPitch;
  }
}

TEST_F(SilentDeviceTest, ASoundAfterALongQuietPlaysItsWholeLength) {
  auto emitter = device_.CreateEmitter();
  emitter->SetClip(clip_);
  Run(3);  // nothing plays: the quiet must not be owed to the next sound
  emitter->Play();
  EXPECT_TRUE(emitter->HasVoice());
  // 0.45 s of the 0.5 s clip: had the three quiet seconds been charged to it, the sound would
  // already be over.
  Run(0.45f);
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_FALSE(emitter->HasVoice()) << "a finished sound gives its voice back";
}

// A synthesised clip knows its length before it renders; the silent device never renders it.
TEST_F(SilentDeviceTest, ASynthesisedClipKeepsTimeWithoutBeingRendered) {
  AudioClipDesc desc;
  desc.name = "loud";
  SynthVoiceDesc voice;
  voice.duration = 0.4f;
  voice.volume = 3;  // peaks over full scale: rendering it logs a warning
  desc.voices = {voice};
  // No loop, a loop shorter than the 0.4 s voice and one longer than it: the length worked out
  // from the description must equal the rendered one in each case, or the clip's timing would be
  // wrong.
  for (float loop : {0.0f, 0.25f, 0.7f}) {
    desc.loop = loop;
    EXPECT_EQ(AudioSynth::SampleCount(desc, AudioClip::kSampleRate),
              AudioSynth::Render(desc, AudioClip::kSampleRate).size())
        << "loop " << loop;
  }
  desc.loop = 0;
  // Started after the direct Render calls above, so nothing they log can be mistaken for a
  // rendering of the clip below.
  LogCapture log;
  auto clip = AudioClip::Synthesise(desc);
  auto emitter = device_.CreateEmitter();
  emitter->SetClip(clip);
  emitter->Play();
  Run(clip->Length() - 0.05f);
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_FALSE(log.Contains("peaks")) << "rendered though nothing hears it";
  // Asking for the samples is what renders the clip, so the warning turns up only after this line.
  EXPECT_EQ(clip->Samples().size(), clip->SampleCount());
  EXPECT_TRUE(log.Contains("peaks"));
}

TEST_F(SilentDeviceTest, GroupPitchChangesWhatIsAlreadyPlaying) {
  auto emitter = device_.CreateEmitter();
  emitter->SetGroup(&device_.Group("Effects"));
  emitter->PlayOneShot(clip_);
  Run(0.1f);
  device_.Group("Effects").SetFloat("Pitch", 2);  // the remaining 0.4 s now take 0.2 s
  Run(0.15f);
  // By now 0.1 + 2 x 0.15 = 0.4 s of the clip is used up; the next 0.1 s of running uses 0.2 s
  // more and takes it past its end.
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(SilentDeviceTest, LoopPlaysUntilStoppedAndStopEndsOneShotsToo) {
  auto emitter = device_.CreateEmitter();
  emitter->SetClip(clip_);
  emitter->SetLoop(true);
  emitter->Play();
  emitter->PlayOneShot(test::SineClip(660, 2.0f));
  // Long enough for the 0.5 s loop to go round three times, yet short of the one-shot's 2 s, so
  // both still hold a voice.
  Run(1.6f);
  EXPECT_TRUE(emitter->IsPlaying());
  EXPECT_EQ(device_.BusyVoiceCount(), 2);
  emitter->Stop();
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_EQ(device_.BusyVoiceCount(), 0);
}

TEST_F(SilentDeviceTest, PlayRestartsTheClipWhileOneShotsOverlap) {
  auto emitter = device_.CreateEmitter();
  emitter->SetClip(clip_);
  emitter->Play();
  Run(0.3f);
  emitter->Play();  // restart: the same voice, from the beginning
  emitter->PlayOneShot(clip_);
  emitter->PlayOneShot(clip_);
  // The restarted clip keeps its one voice and each one-shot adds another: 1 + 2 = 3.
  EXPECT_EQ(device_.BusyVoiceCount(), 3);
  Run(0.4f);
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.2f);
  EXPECT_FALSE(emitter->IsPlaying());
  device_.Update(0);
  EXPECT_EQ(device_.BusyVoiceCount(), 0);
}

TEST_F(SilentDeviceTest, FullPoolGivesTheOldestOneShotsVoiceButNeverALoop) {
  // The loop, a and b fill the three voices, so c can only play by taking one. The loop is the
  // oldest sound but is passed over, which leaves a's one-shot as the oldest that may go.
  ASSERT_TRUE(Open(3));
  auto loop = device_.CreateEmitter();
  loop->SetClip(clip_);
  loop->SetLoop(true);
  loop->Play();
  auto a = device_.CreateEmitter(), b = device_.CreateEmitter(), c = device_.CreateEmitter();
  a->PlayOneShot(clip_);
  b->PlayOneShot(clip_);
  c->PlayOneShot(clip_);  // takes a's voice
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_TRUE(c->IsPlaying());

  LogCapture log;
  auto loops = device_.CreateEmitter();
  // Starting these two loops pushes out the one-shots of b and c. All three voices then hold
  // loops, none of which may be taken, so both one-shots below are dropped.
  for (auto* e : {b.get(), c.get()}) {
    e->SetClip(clip_);
    e->SetLoop(true);
    e->Play();
  }
  loops->PlayOneShot(clip_);
  loops->PlayOneShot(clip_);
  EXPECT_FALSE(loops->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "warned once, not on every dropped sound";
}

TEST_F(SilentDeviceTest, DestroyedEmitterFreesItsVoices) {
  auto emitter = device_.CreateEmitter();
  emitter->SetClip(clip_);
  emitter->SetLoop(true);
  emitter->Play();
  emitter->PlayOneShot(clip_);
  // The emitter holds two voices here, a loop that would not end by itself and a one-shot, and
  // both must come back.
  emitter.reset();
  EXPECT_EQ(device_.BusyVoiceCount(), 0);
}

TEST_F(SilentDeviceTest, EmitterOutlivingItsDeviceDoesNothing) {
  auto emitter = device_.CreateEmitter();
  emitter->SetClip(clip_);
  emitter->Play();
  device_.Close();
  EXPECT_FALSE(emitter->IsPlaying());
  // Once the device is closed, these calls must be accepted without reaching into it, and none of
  // them may start a sound.
  emitter->SetVolume(0.5f);
  emitter->Play();
  emitter->PlayOneShot(clip_);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(SilentDeviceTest, ClipOutlivesItsOwnersWhilePlaying) {
  auto emitter = device_.CreateEmitter();
  emitter->PlayOneShot(test::SineClip(440, 0.2f));  // nobody else holds this clip
  Run(0.1f);
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.15f);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(SilentDeviceTest, SecondDeviceCannotOpenWhileOneIs) {
  LogCapture log;
  AudioDevice other;
  AudioDeviceSettings s;
  s.output = AudioOutput::Silent;
  EXPECT_FALSE(other.Open(s));
  EXPECT_TRUE(log.Contains("another sound device is open"));
  // The refusal lasts only while the first device is open, and the refused object can be used for
  // the next try.
  device_.Close();
  EXPECT_TRUE(other.Open(s));
}

}  // namespace
}  // namespace tl
