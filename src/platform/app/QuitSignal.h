#pragma once
// SIGTERM and SIGINT ask the app to quit the way closing its window does, so the game gets its
// quit hooks (and saves) before the process ends. The handler raises a flag, which the pumps
// pass on to the engine between frames, and ends standard input, where automation commands
// come from.
namespace tl {

class Engine;

class QuitSignal {
 public:
  // Once per process, before SDL starts (SDL keeps a handler it finds installed).
  static void Install();
  static bool Received();
  // Engine::Quit when a signal came; true then.
  static bool Forward(Engine& engine);
};

}  // namespace tl
