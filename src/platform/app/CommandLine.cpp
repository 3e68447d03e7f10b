/*
 * Fills AppOptions from the program's arguments, read left to right. Plain flags set a bool, while
 * the other options take the next argument as their value and check it. The first bad argument
 * stops the parse with a message in error, leaving the options read before it already changed.
 * When an option is repeated, the later value replaces the earlier one.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <string_view>

namespace tl {
namespace {

// The whole text has to be the number: "12x" stops at the x and is refused, as are empty text, a
// leading space or plus sign, and a value too large for T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height and fails. The width may already be written when the height is refused.
bool ParseSize(std::string_view text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
         h > 0;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: tracklayer [--headless] [--autoplay] [--automation] [--data-dir DIR] [--fresh]\n"
         "                  [--seed N] [--frames N] [--levels K] [--window WxH] [--fullscreen]\n"
         "                  [--mute] [--screenshot-dir DIR] [--assets DIR]\n"
         "                  [--log-level info|warning|error|none]\n";
}

bool CommandLine::Parse(int argc, const char* const* argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the following argument and moves i past it, so the loop doesn't read the value as an
    // option. Whatever comes next is taken, even text that starts with dashes.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") o.headless = true;
    else if (arg == "--autoplay") o.autoplay = true;
    else if (arg == "--automation") o.automation = true;
    else if (arg == "--fresh") o.fresh = true;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--mute") o.mute = true;
    else if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--data-dir" || arg == "--screenshot-dir" || arg == "--assets") {
      if (!value(v)) return false;
      (arg == "--data-dir" ? o.dataDir : arg == "--assets" ? o.assetsDir : o.screenshotDir) = v;
    } else if (arg == "--seed") {
      // Parsed as unsigned, so "-1" is refused instead of wrapping to a huge seed.
      uint64_t seed = 0;
      if (!value(v)) return false;
      // The comma operator stores the message and then returns false; the checks below use the
      // same form.
      if (!ParseNumber(v, seed)) return error = "--seed needs a whole number, not " + std::string(v), false;
      o.seed = seed;
    } else if (arg == "--frames" || arg == "--levels") {
      int n = 0;
      if (!value(v)) return false;
      // Zero is a valid count here; only negative numbers and text that isn't a whole int are
      // refused.
      if (!ParseNumber(v, n) || n < 0)
        return error = std::string(arg) + " needs a count, not " + std::string(v), false;
      (arg == "--frames" ? o.frames : o.levels) = n;
    } else if (arg == "--window") {
      if (!value(v)) return false;
      if (!ParseSize(v, o.windowWidth, o.windowHeight))
        return error = "--window needs WIDTHxHEIGHT, not " + std::string(v), false;
      // Raised only after both numbers have passed, so a size that was asked for can be told from
      // the default one.
      o.windowSizeGiven = true;
    } else if (arg == "--log-level") {
      if (!value(v)) return false;
      if (!Log::ParseLevel(v, o.logLevel))
        return error = "--log-level is one of info, warning, error, none; not " + std::string(v),
               false;
    } else {
      error = "unknown argument " + std::string(arg);
      return false;
    }
  }
  return true;
}

}  // namespace tl
