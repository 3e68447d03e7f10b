#pragma once
// The player's settings: sound, effects and music volumes, screen shake, frame rate, interface scale,
// fullscreen, the joystick's dead zone and size, and the drawing quality. Each is an int in the
// preference store under its own key, stepped through a fixed list of values; a stored value
// outside the list reads as the nearest one in it. Apply() hands them all to the engine.
#include <string>
#include <vector>

namespace game {

enum class Setting {
  Sound,
  EffectsVolume,
  MusicVolume,
  ScreenShake,
  FrameRate,
  InterfaceScale,
  Fullscreen,
  JoystickDeadZone,
  JoystickSize,
  Quality,
};

// Quality values; Automatic chooses one of the others from the measured frame time.
enum class Quality { Low = 0, Medium = 1, High = 2, Automatic = 3 };

class GameSettings {
 public:
  struct Choices {
    std::string key;
    int defaultValue;
    std::vector<int> values;  // in order, for stepping
  };

  static const std::vector<Setting>& All();
  static const Choices& ChoicesOf(Setting setting);

  static int Get(Setting setting);
  // Stores the nearest allowed value and applies the settings.
  static void Set(Setting setting, int value);
  // One step along the list, stopping at its ends.
  static void Step(Setting setting, int direction);
  // As the settings panel shows it: "ON", "70 %", "60 FPS", "AUTO".
  static std::string ValueText(Setting setting);

  // Screen shake as a factor of the designed strength.
  static float ShakeFactor() { return static_cast<float>(Get(Setting::ScreenShake)) / 100; }
  // The mixer groups the effects volume sets; the music plays through kMusicGroup.
  static const std::vector<std::string>& EffectsGroups();
  static constexpr const char* kMusicGroup = "Music";
  // Gains as a factor: the master volume is the sound switch, 1 or 0, and each group has
  // its volume on top.
  static float ListenerVolume();
  static float EffectsVolume();
  static float MusicVolume();

  static void Apply();
  static void ApplySound();
  static void ApplyJoystick();

 private:
  static int Nearest(const Choices& choices, int value);
};

}  // namespace game
