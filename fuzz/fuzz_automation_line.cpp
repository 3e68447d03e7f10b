// An input as one automation line. Every line gets one answer that is a JSON object with "ok".
// Lines that step frames are left out: stepping a billion frames is a valid, long request.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzProject.h"
#include "platform/app/AutomationServer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"

namespace {

struct World {
  tl::Engine engine;
  tl::InputSystem* input = nullptr;
  std::unique_ptr<tl::AutomationServer> server;
  World() {
    input = engine.AddSystem(std::make_unique<tl::InputSystem>(), tl::system_order::kInput);
    tl::SceneObject::Create("Child", tl::SceneObject::Create("Root"));
    server = std::make_unique<tl::AutomationServer>(engine, &input->Script());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::fuzz::SetUpProject();
  std::string line(tl::fuzz::Text(data, size));
  if (line.find("step") != std::string::npos || line.find('\n') != std::string::npos) return 0;
  static World world;
  std::string answer = world.server->Handle(line);
  if (answer.rfind("{\"ok\":", 0) != 0) std::abort();
  return 0;
}
