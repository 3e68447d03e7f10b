#pragma once
// Private: OpenAL Soft's device and context in one of the output modes.
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>
#include <vector>

#include "platform/audio/AudioDeviceSettings.h"

namespace tl {

class OpenAlOutput {
 public:
  OpenAlOutput() = default;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;
  ~OpenAlOutput() { Close(); }

  // Opens a device and makes its context current. Speakers and File fall back to Silent with
  // one warning; false only when not even that works.
  bool Open(const AudioDeviceSettings& settings);
  void Close();
  bool IsOpen() const { return context_ != nullptr; }
  AudioOutput Kind() const { return kind_; }
  // The silent device has no clock of its own: this mixes `seconds` of sound into nothing,
  // so sources finish as they would on speakers.
  void Advance(float seconds);

 private:
  bool OpenSpeakers();
  bool OpenFile(const std::string& path);
  bool OpenSilent();
  bool StartContext(const ALCint* attributes);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  AudioOutput kind_ = AudioOutput::Silent;
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  double pendingFrames_ = 0;
  std::vector<float> scratch_;
};

}  // namespace tl
