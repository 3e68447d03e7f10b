#include "platform/audio/OpenAlOutput.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace tl {
namespace {

constexpr int kMixRate = 44100;

// OpenAL Soft reads its configuration once, at the first call into the library, so the
// file backend can only be chosen before anything else touched it.
struct LibraryState {
  bool started = false;
  std::string waveFile;
  std::string configFile;
};

LibraryState& Library() {
  static LibraryState state;
  return state;
}

bool WriteWaveConfig(const std::string& conf, const std::string& wavePath) {
  std::ofstream out(conf);
  // Plain 16-bit stereo without dither or limiter, so the file holds exactly what was mixed.
  out << "[general]\ndrivers = wave\nfrequency = " << kMixRate
      << "\nchannels = stereo\nsample-type = int16\ndither = false\noutput-limiter = false\n"
      << "[wave]\nfile = " << wavePath << "\n";
  return static_cast<bool>(out);
}

bool ConfigureWaveFile(const std::string& wavePath) {
  LibraryState& lib = Library();
  if (lib.started) return !lib.waveFile.empty() && lib.waveFile == wavePath;
  auto conf = std::filesystem::temp_directory_path() /
              fmt::format("tracklayer-openal-{}.conf", static_cast<long>(getpid()));
  if (!WriteWaveConfig(conf.string(), wavePath)) return false;
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);  // the environment overrides the file's drivers line
  lib.started = true;
  lib.waveFile = wavePath;
  lib.configFile = conf.string();
  return true;
}

}  // namespace

bool OpenAlOutput::Open(const AudioDeviceSettings& settings) {
  Close();
  bool opened = false;
  if (settings.output == AudioOutput::Speakers) {
    opened = OpenSpeakers();
    if (!opened) Log::Warning("no sound device could be opened: the game plays silently");
  } else if (settings.output == AudioOutput::File) {
    opened = OpenFile(settings.filePath);
    if (!opened) Log::Warning("cannot write sound to '{}': playing silently", settings.filePath);
  }
  if (opened || OpenSilent()) return true;
  Log::Error("OpenAL cannot open even a silent device: there is no sound");
  return false;
}

bool OpenAlOutput::OpenSpeakers() {
  Library().started = true;
  device_ = alcOpenDevice(nullptr);
  kind_ = AudioOutput::Speakers;
  return device_ && StartContext(nullptr);
}

bool OpenAlOutput::OpenFile(const std::string& path) {
  if (path.empty() || !ConfigureWaveFile(path)) {
    Log::Error(
        "sound can go to a file only when that is the first sound device of the process, "
        "and to one file ('{}' was asked)",
        path);
    return false;
  }
  device_ = alcOpenDevice(nullptr);
  std::error_code ignored;
  std::filesystem::remove(Library().configFile, ignored);  // read by now
  kind_ = AudioOutput::File;
  return device_ && StartContext(nullptr);
}

// The loopback device needs no backend, but the library probes its backends at the first call
// (PulseAudio connects to the sound server, and prints errors as another user): a run that
// starts silent loads only the null backend. Nothing ever renders from it: the voices keep
// their own time (AudioCore), so a headless run spends nothing on mixing.
bool OpenAlOutput::OpenSilent() {
  if (!Library().started) setenv("ALSOFT_DRIVERS", "null", 1);
  Library().started = true;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  device_ = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device_) return false;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kMixRate,
                               0};
  kind_ = AudioOutput::Silent;
  return StartContext(attributes);
}

bool OpenAlOutput::StartContext(const ALCint* attributes) {
  context_ = alcCreateContext(device_, attributes);
  if (context_ && alcMakeContextCurrent(context_)) return true;
  Close();
  return false;
}

void OpenAlOutput::Close() {
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

}  // namespace tl
