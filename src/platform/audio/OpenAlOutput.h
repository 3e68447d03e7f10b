#pragma once
// Private: OpenAL Soft's device and context in one of the output modes.
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>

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

 private:
  bool OpenSpeakers();
  bool OpenFile(const std::string& path);
  bool OpenSilent();
  bool StartContext(const ALCint* attributes);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  AudioOutput kind_ = AudioOutput::Silent;
};

}  // namespace tl
