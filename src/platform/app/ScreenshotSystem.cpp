/*
 * Names and requests the pictures that ScreenshotTrigger asks for. Present gives the trigger the
 * clock and the game's state, and a reason that comes back becomes part of the file name. TakeNow
 * is a separate path that uses neither the trigger nor the folder: it draws and saves at once.
 */
#include "platform/app/ScreenshotSystem.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"

namespace tl {
namespace {

// Something a file name can hold.
std::string Slug(const std::string& text) {
  // Replacing slashes keeps a state's text from naming another folder. The test is per byte, so a
  // two-byte UTF-8 letter turns into two underscores, and the cut at 48 can't split a character.
  std::string out;
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.substr(0, 48);
}

}  // namespace

ScreenshotSystem::ScreenshotSystem(RenderSystem& render, std::string folder, double intervalSeconds)
    : render_(render), folder_(std::move(folder)), trigger_(intervalSeconds) {
  std::error_code error;
  // This overload reports failure through error instead of throwing, so a bad folder only turns
  // the pictures off and the run goes on.
  std::filesystem::create_directories(folder_, error);
  if (error) {
    Log::Error("Cannot make the screenshot folder {}: {}; no screenshots are taken", folder_,
               error.message());
    usable_ = false;
  }
}

double ScreenshotSystem::IntervalFromEnvironment() {
  const char* text = std::getenv(kIntervalVariable);
  if (!text || !*text) return kDefaultInterval;
  double seconds = 0;
  auto r = std::from_chars(text, text + std::strlen(text), seconds);
  // The number must reach the end of the text, so "10s" falls back to the default with a warning.
  // Zero passes and turns timed pictures off.
  if (r.ec != std::errc() || *r.ptr != '\0' || seconds < 0) {
    Log::Warning("{} should be a number of seconds, not '{}'; using {}", kIntervalVariable, text,
                 kDefaultInterval);
    return kDefaultInterval;
  }
  return seconds;
}

bool ScreenshotSystem::TakeNow(RenderSystem& render, const std::string& path) {
  render.DrawFrame();
  return render.GetRenderer().ReadPixels().SavePng(path);
}

void ScreenshotSystem::Present() {
  if (!usable_) return;
  const TimeState& clock = Engine::Current().Clock();
  std::string reason =
      trigger_.Check(clock.realElapsed, ScreenshotTrigger::StateIn(SnapshotSections::Collect()));
  if (reason.empty()) return;
  // The third picture, at frame 420 with the reason "state-Level 2", is named
  // "0003-frame000420-state-Level_2.png". The leading count keeps names distinct within a run and
  // sorts them in the order taken.
  std::string path =
      fmt::format("{}/{:04}-frame{:06}-{}.png", folder_, ++taken_, clock.frameCount, Slug(reason));
  Log::Info("Screenshot {}", path);
  render_.RequestScreenshot(path);
}

}  // namespace tl
