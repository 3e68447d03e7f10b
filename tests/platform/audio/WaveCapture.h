#pragma once
// Plays through the sound library's file backend and reads back what it wrote. The library
// reads that setting once per process, so every capture of the process goes to one file, one
// capture at a time.
#include <initializer_list>
#include <memory>

#include "WavFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEmitter.h"

namespace tl::test {

// Set in the environment of a child process that must find the sound library untouched.
inline constexpr const char* kFreshProcessVariable = "TL_AUDIO_FRESH_PROCESS";

AudioDeviceSettings WaveCaptureSettings();
// Makes sure this process writes captures to its file (opens and closes a device once).
void EnsureWaveCapture();
// Waits in real time, updating the device, until none of `emitters` plays (3 s at most).
void PlayToEnd(AudioDevice& device, std::initializer_list<const AudioEmitter*> emitters);
// Closes the device and reads what it wrote.
WavFile CloseAndRead(AudioDevice& device);

// A plain sine, with 5 ms fades so it starts and stops cleanly.
std::shared_ptr<const AudioClip> SineClip(float frequency, float seconds, float amplitude = 0.5f);

}  // namespace tl::test
