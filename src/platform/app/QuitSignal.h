#pragma once
// SIGTERM and SIGINT ask the app to quit the way closing its window does, so the game gets its
// quit hooks (and saves) before the process ends. The handler only raises a flag; the pumps
// pass it on to the engine between frames.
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
