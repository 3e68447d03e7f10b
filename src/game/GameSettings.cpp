/*
 * Reads, changes and applies the player's settings, stored as integers through KeySave. One table
 * gives each setting its key, default and allowed values; Get and Set both snap numbers to that
 * list, so callers deal with listed values. Set and Step end in Apply, which pushes the settings
 * to sound, joystick, frame rate, interface scale, screen and quality. Percentages are kept as
 * whole numbers and divided by 100 on the way out.
 */
#include "game/GameSettings.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "game/KeySave.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// The upper end is included when the step lands on it: Range(70, 100, 5) gives 70, 75 and so on up
// to 100. The step must be above 0 for the loop to end.
std::vector<int> Range(int from, int to, int step) {
  std::vector<int> values;
  for (int v = from; v <= to; v += step) values.push_back(v);
  return values;
}

// Defaults are what the game did before it had settings.
const std::map<Setting, GameSettings::Choices>& AllChoices() {
  // The value lists run upwards, which Step needs for its direction and Nearest for its choice
  // between ties.
  static const std::map<Setting, GameSettings::Choices> all = {
      {Setting::Sound, {KeySave::sounds, 1, {0, 1}}},
      {Setting::EffectsVolume, {"effectsVolume", 100, Range(0, 100, 10)}},
      {Setting::MusicVolume, {"musicVolume", 60, Range(0, 100, 10)}},
      {Setting::ScreenShake, {"screenShake", 100, Range(0, 100, 10)}},
      {Setting::FrameRate, {"frameRate", 60, {30, 60}}},
      {Setting::InterfaceScale, {"interfaceScale", 100, Range(70, 100, 5)}},
      {Setting::Fullscreen, {"fullscreen", 0, {0, 1}}},
      {Setting::JoystickDeadZone, {"joystickDeadZone", 15, Range(5, 40, 5)}},
      {Setting::JoystickSize, {"joystickSize", 100, Range(70, 140, 10)}},
      {Setting::Quality, {"quality", static_cast<int>(Quality::Automatic), {0, 1, 2, 3}}},
  };
  return all;
}

std::string Percent(int v) { return std::to_string(v) + " %"; }

}  // namespace

const std::vector<Setting>& GameSettings::All() {
  static const std::vector<Setting> all = {
      Setting::Sound,          Setting::EffectsVolume, Setting::MusicVolume,
      Setting::ScreenShake,    Setting::FrameRate,     Setting::InterfaceScale,
      Setting::Fullscreen,     Setting::Quality,       Setting::JoystickDeadZone,
      Setting::JoystickSize};
  return all;
}

const GameSettings::Choices& GameSettings::ChoicesOf(Setting setting) {
  // A setting missing from the table makes at() throw std::out_of_range, so a new one needs an
  // entry there as well as in All.
  return AllChoices().at(setting);
}

int GameSettings::Nearest(const Choices& choices, int value) {
  // min_element keeps the first of equals, so ties go to the lower value: a frame rate of 45
  // becomes 30, while 50 becomes 60. The list must not be empty, as the result is dereferenced.
  return *std::min_element(choices.values.begin(), choices.values.end(), [value](int a, int b) {
    return std::abs(a - value) < std::abs(b - value);
  });
}

// A fullscreen never chosen follows the command line (--fullscreen) and F11.
int GameSettings::Get(Setting setting) {
  const Choices& choices = ChoicesOf(setting);
  if (setting == Setting::Fullscreen && !tl::Prefs::HasKey(choices.key))
    return tl::Screen::Fullscreen() ? 1 : 0;
  return Nearest(choices, KeySave::GetInt(choices.key, choices.defaultValue));
}

void GameSettings::Set(Setting setting, int value) {
  const Choices& choices = ChoicesOf(setting);
  // Once this has written the key, Get returns the stored fullscreen choice and no longer the
  // screen's state.
  KeySave::SetInt(choices.key, Nearest(choices, value));
  Apply();
}

void GameSettings::Step(Setting setting, int direction) {
  const Choices& choices = ChoicesOf(setting);
  auto at = std::find(choices.values.begin(), choices.values.end(), Get(setting));
  // Get returned a listed value, so the search has found it. A direction of 0 counts as down, and
  // the ends do not wrap: music at 60 steps up to 70, while 100 stays 100.
  int index = static_cast<int>(at - choices.values.begin()) + (direction > 0 ? 1 : -1);
  index = std::clamp(index, 0, static_cast<int>(choices.values.size()) - 1);
  Set(setting, choices.values[static_cast<size_t>(index)]);
}

std::string GameSettings::ValueText(Setting setting) {
  int v = Get(setting);
  switch (setting) {
    case Setting::Sound:
    case Setting::Fullscreen:
      return v ? "ON" : "OFF";
    case Setting::FrameRate:
      return std::to_string(v) + " FPS";
    case Setting::Quality: {
      // Indexed by the setting's number, so the order must match the values 0 to 3.
      static const char* names[] = {"LOW", "MEDIUM", "HIGH", "AUTO"};
      return names[std::clamp(v, 0, 3)];
    }
    default:
      return Percent(v);
  }
}

const std::vector<std::string>& GameSettings::EffectsGroups() {
  static const std::vector<std::string> groups = {"Effects", "Interface", "Rising Pitch"};
  return groups;
}

// Sound off mutes at the listener, so the group volumes keep their own values for when it comes
// back on.
float GameSettings::ListenerVolume() { return Get(Setting::Sound) ? 1.0f : 0.0f; }
float GameSettings::EffectsVolume() {
  return static_cast<float>(Get(Setting::EffectsVolume)) / 100;
}
float GameSettings::MusicVolume() { return static_cast<float>(Get(Setting::MusicVolume)) / 100; }

void GameSettings::ApplySound() {
  tl::AudioListener::SetVolume(ListenerVolume());
  tl::Engine* engine = tl::Engine::CurrentOrNull();
  // Without an engine only the listener volume is set.
  if (!engine) return;
  tl::AudioDevice& device = tl::AudioSystem::Of(*engine).Device();
  for (const std::string& group : EffectsGroups())
    device.Group(group).SetFloat("Volume", EffectsVolume());
  device.Group(kMusicGroup).SetFloat("Volume", MusicVolume());
}

void GameSettings::ApplyJoystick() {
  tl::FloatingJoystick* stick = tl::FloatingJoystick::Current();
  if (!stick) return;
  stick->deadZone = static_cast<float>(Get(Setting::JoystickDeadZone)) / 100;
  if (tl::RectTransform* base = stick->background.Get()) {
    float size = static_cast<float>(Get(Setting::JoystickSize)) / 100;
    base->GetTransform().SetLocalScale({size, size, 1});
  }
}

void GameSettings::Apply() {
  ApplySound();
  ApplyJoystick();
  tl::Time::SetTargetFrameRate(Get(Setting::FrameRate));
  tl::Canvas::SetInterfaceScale(static_cast<float>(Get(Setting::InterfaceScale)) / 100);
  tl::Screen::SetFullscreen(Get(Setting::Fullscreen) == 1);
  int quality = Get(Setting::Quality);
  // Automatic sets no level here. The cast relies on Quality and tl::QualityLevel numbering their
  // levels alike.
  if (quality != static_cast<int>(Quality::Automatic))
    tl::RenderQuality::SetLevel(static_cast<tl::QualityLevel>(quality));
}

}  // namespace game
