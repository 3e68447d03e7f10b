// Audio sources and listeners in a headless engine: the silent device keeps the frame's time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SignalAnalysis.h"
#include "WaveCapture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

// Gives each test its own headless engine and a half-second tone. Time passes only through Step
// and Simulate, so the tests can say exactly when a sound should still be playing.
class AudioComponentsTest : public ::testing::Test {
 protected:
  // The object's name matters to the caller that looks for it in a log message. The source gets
  // its clip but stays silent until told to play.
  AudioSource* MakeSource(const char* name = "Speaker") {
    auto* source = SceneObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(clip_);
    return source;
  }
  // Looked up at each call instead of being kept, so no reference outlives a change of the audio
  // system.
  AudioDevice& Device() { return AudioSystem::Of(ctx_.engine()).Device(); }

  test::EngineTestContext ctx_;
  // The times in the tests below are chosen around this length of 0.5 s.
  std::shared_ptr<const AudioClip> clip_ = test::SineClip(440, 0.5f);
};

TEST_F(AudioComponentsTest, SourceWithoutAnAppSetUpPlaysSilentlyOnTheFramesClock) {
  AudioSource* source = MakeSource();
  EXPECT_EQ(Device().Output(), AudioOutput::Silent);
  source->Play();
  // 0.45 s is just short of the clip's 0.5 s, and the next 0.1 s passes its end.
  ctx_.Simulate(0.45f);
  EXPECT_TRUE(source->IsPlaying());
  ctx_.Simulate(0.1f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioComponentsTest, DisablingStopsEverythingAndADisabledSourceDoesNotPlay) {
  AudioSource* source = MakeSource();
  source->SetLoop(true);
  source->Play();
  // The loop and the one-shot take a voice each, which makes the two counted below.
  source->PlayOneShot(clip_, 0.5f);
  ctx_.Step();
  EXPECT_EQ(Device().BusyVoiceCount(), 2);
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Device().BusyVoiceCount(), 0);
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains("'Speaker' is disabled"));
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying()) << "enabling again does not resume by itself";
}

TEST_F(AudioComponentsTest, PlayOnEnablePlaysEachTimeItIsEnabled) {
  SceneObject* object = SceneObject::Create("Horn");
  // Inactive while it is set up: otherwise the source would be enabled before it had its clip and
  // its flag, and there would be nothing to play.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->SetClip(clip_);
  source->SetPlayOnEnable(true);
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  // Off and on again, to show that the start is tied to each enabling and not only to the first.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioComponentsTest, OneShotsOverlapAndCountAsPlaying) {
  AudioSource* source = MakeSource();
  source->PlayOneShot(clip_);
  ctx_.Simulate(0.3f);
  // The first shot runs from 0 to 0.5 s and this one from 0.3 to 0.8 s. Both sound now; at 0.6 s
  // only the second is left.
  source->PlayOneShot(clip_);
  EXPECT_EQ(Device().BusyVoiceCount(), 2);
  ctx_.Simulate(0.3f);
  EXPECT_TRUE(source->IsPlaying()) << "the second one still sounds";
  EXPECT_EQ(Device().BusyVoiceCount(), 1);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioComponentsTest, StoppingTheClipLetsTheOneShotsPlayOut) {
  AudioSource* source = MakeSource();
  // Looping, so the clip cannot end by itself and only StopClip explains the lost voice.
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(clip_);
  ctx_.Simulate(0.2f);
  source->StopClip();
  EXPECT_EQ(Device().BusyVoiceCount(), 1) << "the loop stopped";
  EXPECT_TRUE(source->IsPlaying()) << "the one-shot sounds on";
  // Brings the total to 0.6 s, past the end of the one-shot.
  ctx_.Simulate(0.4f);
  EXPECT_FALSE(source->IsPlaying()) << "and ends on its own";
}

TEST_F(AudioComponentsTest, GroupPitchSpeedsUpWhatPlaysThroughIt) {
  AudioSource* source = MakeSource();
  source->SetMixerGroup("PitchEffects");
  ASSERT_NE(source->Group(), nullptr);
  EXPECT_EQ(source->Group(), Device().FindGroup("PitchEffects"));
  // At double pitch the 0.5 s clip is over after 0.25 s, between the checks at 0.2 s and 0.3 s.
  source->Group()->SetFloat("Pitch", 2);
  source->PlayOneShot(clip_);
  ctx_.Simulate(0.2f);
  EXPECT_TRUE(source->IsPlaying());
  ctx_.Simulate(0.1f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioComponentsTest, DestroyedObjectStopsItsSoundAtTheEndOfTheFrame) {
  AudioSource* source = MakeSource();
  // A looping sound would go on for ever, so silence after the step can only come from the
  // destruction.
  source->SetLoop(true);
  source->Play();
  // Destruction is deferred to the end of the frame, hence the Step before counting voices.
  Destroy(&source->GetObject());
  ctx_.Step();
  EXPECT_EQ(Device().BusyVoiceCount(), 0);
}

// Two separate reasons to be silent: the device is muted while either holds. Ending the pause must
// lift only its own.
TEST_F(AudioComponentsTest, PauseMutesOnTopOfThePlayersMute) {
  AudioSystem& audio = AudioSystem::Of(ctx_.engine());
  ctx_.engine().SetAppPaused(true);
  EXPECT_TRUE(Device().Muted());
  ctx_.engine().SetAppPaused(false);
  EXPECT_FALSE(Device().Muted());
  audio.SetMuted(true);
  ctx_.engine().SetAppPaused(true);
  ctx_.engine().SetAppPaused(false);
  EXPECT_TRUE(Device().Muted()) << "coming back keeps the player's mute";
}

TEST_F(AudioComponentsTest, ListenerVolumeIsTheMasterVolume) {
  AudioListener::SetVolume(0);
  EXPECT_FLOAT_EQ(Device().MasterVolume(), 0);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
  AudioListener::SetVolume(1);
  EXPECT_FLOAT_EQ(Device().MasterVolume(), 1);
}

TEST_F(AudioComponentsTest, InstallingTheAppsOutputKeepsSourcesAndMasterVolume) {
  AudioSource* source = MakeSource();
  // Set before the output is installed, to show that the value is carried over.
  AudioListener::SetVolume(0.3f);
  AudioDeviceSettings silent;
  silent.output = AudioOutput::Silent;
  AudioSystem& audio = AudioSystem::Install(ctx_.engine(), silent);
  EXPECT_EQ(&audio, &AudioSystem::Of(ctx_.engine()));
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
  // The source was made before Install and must play through the new output without being set up
  // again.
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioComponentsTest, TemplateBuildsASourceWithItsClipAndSettings) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("tl-audio-assets-" + std::to_string(getpid()));
  fs::create_directories(root / "Resources" / "Audio");
  fs::create_directories(root / "Resources" / "Prefabs");
  std::ofstream(root / "Resources" / "Audio" / "Beep.json")
      << R"({"voices": [{"frequency": 880, "duration": 0.2}]})";
  std::ofstream(root / "Resources" / "Prefabs" / "Speaker.json") << R"({
    "name": "Speaker",
    "components": [{"type": "AudioSource", "clip": {"asset": "Audio/Beep"}, "volume": 0.5,
                    "spatialBlend": 1, "rolloff": "Linear", "mixerGroup": "Effects",
                    "playOnEnable": true}]})";
  // The assets folder is shared by the whole process, so the old one is remembered and put back at
  // the end.
  const std::string previous = Resources::AssetsDir();
  Resources::SetAssetsDir(root.string());
  // The template names its component as text, so the type has to be known before loading.
  RegisterAudioTypes();
  // Assets are looked up by path; one cached from another folder under the same path must not be
  // returned.
  Assets::ClearCache();

  LoadReport report;
  SceneObject* templ = Resources::LoadTemplate("Prefabs/Speaker", report);
  ASSERT_TRUE(templ) << (report.Ok() ? "" : report.Problems()[0].ToString());
  EXPECT_TRUE(report.Ok());
  SceneObject* copy = Instantiate(*templ);
  auto* source = copy->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->Clip());
  EXPECT_EQ(source->Clip().Path(), "Audio/Beep");
  // Duration 0.2 plus the default release of 0.05, as the file gives no envelope.
  EXPECT_NEAR(source->Clip()->Length(), 0.25f, 1e-3);
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->SpatialBlend(), 1);
  EXPECT_EQ(source->MixerGroupName(), "Effects");
  EXPECT_TRUE(source->IsPlaying()) << "played on enable";

  // Drops what was loaded from the temporary folder before the old folder is in use again.
  Assets::ClearCache();
  Resources::SetAssetsDir(previous);
  fs::remove_all(root);
}

// Through the file backend: which ear hears a source depends on transforms placed each frame.
struct PlacementCase {
  const char* name;
  Vec3 playAt;
  Vec3 movedTo;       // after Play, before the next frame
  // Degrees about the up axis; 180 swaps the ears.
  float listenerYaw;  // turned after Play, before the next frame
  // The expected side; the test demands a clear difference, not just a slightly larger value.
  bool rightIsLouder;
  // Played once unheard at playAt, then moved to movedTo while silent before it plays.
  bool movedWhileSilent = false;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class AudioPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Plays a tone into a wave file while the source or the listener is moved, then compares the
// energy of the two channels. The placement at the first frame after Play has to count, not the
// one at the moment of the call.
TEST_P(AudioPlacementTest, EarFollowsTheSourceAndListenerTransforms) {
  const PlacementCase& c = GetParam();
  test::EnsureWaveCapture();
  test::EngineTestContext ctx;
  AudioSystem& audio = AudioSystem::Install(ctx.engine(), test::WaveCaptureSettings());
  ASSERT_EQ(audio.Device().Output(), AudioOutput::File);
  SceneObject* ears = SceneObject::Create("Camera");
  ears->AddComponent<AudioListener>();
  SceneObject* speaker = SceneObject::Create("Speaker");
  speaker->GetTransform().SetPosition(c.playAt);
  auto* source = speaker->AddComponent<AudioSource>();
  source->SetSpatialBlend(1);
  // The source sits 3 units away, inside the near distance of 5, so distance does not weaken it
  // and only the panning shapes the result.
  source->SetDistances(5, 500);
  source->SetClip(test::SineClip(440, 0.3f));
  // Steps until the source has finished, because the transforms reach the sound only through
  // frames.
  auto playOut = [&] {
    ctx.Step();
    while (source->IsPlaying()) {  // the file device plays in real time
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ctx.Step();
    }
  };
  if (c.movedWhileSilent) {
    // Plays the whole clip unheard, so the source has an old position on the right that must not
    // leak into the audible run.
    source->SetVolume(0);
    source->Play();
    playOut();
    speaker->GetTransform().SetPosition(c.movedTo);
    ctx.Step(2);
    source->SetVolume(1);
  }
  source->Play();
  // Moved after Play but before the next frame, which is the order under test.
  speaker->GetTransform().SetPosition(c.movedTo);
  ears->GetTransform().SetRotation(Quat::Euler(0, c.listenerYaw, 0));
  playOut();
  test::PlayToEnd(audio.Device(), {});
  // The device is closed before the file is read, so that the recording is complete.
  test::WavFile wav = test::CloseAndRead(audio.Device());
  ASSERT_EQ(wav.channels, 2);
  double left = test::SumOfSquares(wav.channel[0]), right = test::SumOfSquares(wav.channel[1]);
  // A silent file would make the ratio below 0/0.
  ASSERT_GT(left + right, 0);
  // Three times the energy is nearly 5 dB. A completely silent far ear gives infinity, which
  // passes as well.
  EXPECT_GT(c.rightIsLouder ? right / left : left / right, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlacementTest,
    ::testing::Values(PlacementCase{"staysRight", {3, 0, 0}, {3, 0, 0}, 0, true},
                      PlacementCase{"movedLeft", {3, 0, 0}, {-3, 0, 0}, 0, false},
                      PlacementCase{"listenerTurnedAround", {3, 0, 0}, {3, 0, 0}, 180, false},
                      PlacementCase{"movedWhileSilent", {3, 0, 0}, {-3, 0, 0}, 0, false, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl
