#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace tl {

struct AppOptions {
  bool headless = false;
  bool autoplay = false;
  bool automation = false;
  std::string dataDir;
  bool fresh = false;
  std::optional<uint64_t> seed;
  int frames = -1;  // stop after this many frames; -1 runs until quit
  int levels = -1;  // autoplay: stop after this many levels
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowSizeGiven = false;
  bool fullscreen = false;
  bool mute = false;
  std::string screenshotDir;
  std::string assetsDir;
  LogLevel logLevel = LogLevel::Info;
  bool help = false;
};

class CommandLine {
 public:
  // False with `error` set when an argument is unknown or malformed.
  static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
  static const char* Usage();
};

}  // namespace tl
