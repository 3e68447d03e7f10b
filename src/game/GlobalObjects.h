#pragma once
// Instantiates the persistent "Prefabs/Global Objects" template once per run, before the
// first scene loads, and keeps it across scene loads.
namespace tl {
class Engine;
}

namespace game {

class GlobalObjects {
 public:
  static void Initialize();
  // Makes Initialize the engine's start-up hook.
  static void Install(tl::Engine& engine);
};

}  // namespace game
