#pragma once
// Where the sound goes and how many voices may play at once.
#include <string>

namespace tl {

enum class AudioOutput {
  Speakers,  // the system's default device; falls back to Silent where there is none
  Silent,    // keeps time but mixes nothing (headless runs)
  File,      // writes what plays to a WAV file (tests, captures); once per process, see Open
};

struct AudioDeviceSettings {
  AudioOutput output = AudioOutput::Speakers;
  std::string filePath;  // File: the WAV to write
  int voiceCount = 32;
};

}  // namespace tl
